#!/usr/bin/env python3
"""The texts of the desktop entry and the AppStream metadata, as catalogue entries.

Both files carry their Japanese and English texts side by side, in the form
each format prescribes (Name and Name[en], <summary> and <summary xml:lang="ja">).
The catalogue is where translators work: the English of these files must be
the catalogue's translation of their Japanese.

  data_texts.py extract DESKTOP METAINFO        PO entries, Japanese as msgid
  data_texts.py check CATALOGUE.po DESKTOP METAINFO   fails if the English differs
"""
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, __import__("os").path.dirname(__file__) + "/../tools")
from po_to_cpp import entries  # noqa: E402

LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def desktop_pairs(path):
    keys = {}
    with open(path, encoding="utf-8") as desktop:
        for line in desktop:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep:
                keys[key] = value
    pairs = []
    for key in ("Name", "GenericName", "Comment"):
        # Japanese either as the untranslated value or under [ja]; English
        # either under [en] or as the untranslated value.
        japanese = keys.get(key + "[ja]", keys.get(key))
        english = keys.get(key + "[en]", keys.get(key))
        if japanese is not None and japanese != english:
            pairs.append((key, japanese, english))
    return pairs


def metainfo_pairs(path):
    root = ET.parse(path).getroot()
    pairs = []
    for tag in ("name", "summary"):
        texts = {e.get(LANG): e.text.strip() for e in root.findall(tag)}
        japanese = texts.get("ja", texts.get(None))
        english = texts.get("en", texts.get(None))
        pairs.append((tag, japanese, english))
    paragraphs = root.findall("description/p")

    def flowed(text):
        # Lines of a paragraph run on: with a space between words, without
        # one between Japanese characters.
        out = ""
        for line in text.split():
            if out and (out[-1].isascii() or line[0].isascii()):
                out += " "
            out += line
        return out

    def joined(lang):
        return "\n\n".join(flowed(p.text) for p in paragraphs if p.get(LANG) == lang)

    pairs.append(("description", joined("ja"), joined(None)))
    return pairs


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    if "\n" not in escaped:
        return '"%s"' % escaped
    lines = escaped.split("\n")
    return '""\n' + "\n".join(
        '"%s\\n"' % line if i < len(lines) - 1 else '"%s"' % line
        for i, line in enumerate(lines)
    )


def main(argv):
    if argv[0] == "extract":
        desktop, metainfo = argv[1:]
        print('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"')
        places = {}  # each text once, with every place it is used
        for path, pairs in ((desktop, desktop_pairs(desktop)), (metainfo, metainfo_pairs(metainfo))):
            for key, japanese, _ in pairs:
                places.setdefault(japanese, []).append((key, path))
        for japanese, used in places.items():
            notes = "".join("#. %s\n" % key for key, _ in used)
            locations = " ".join(sorted({path for _, path in used}))
            print("\n%s#: %s\nmsgid %s\nmsgstr \"\"" % (notes, locations, po_string(japanese)))
        return 0
    if argv[0] == "check":
        catalogue, desktop, metainfo = argv[1:]
        translations = {msgid: msgstr for msgid, msgstr, _, _ in entries(catalogue)}
        status = 0
        for path, pairs in ((desktop, desktop_pairs(desktop)), (metainfo, metainfo_pairs(metainfo))):
            for key, japanese, english in pairs:
                wanted = translations.get(japanese)
                if wanted != english:
                    print("FAIL: %s %s reads %r in English; the catalogue has %r"
                          % (path, key, english, wanted))
                    status = 1
        return status
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
