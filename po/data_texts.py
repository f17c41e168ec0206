#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The texts of the desktop entry, the AppStream metadata and the web app
manifest, as catalogue entries.

The desktop entry and the metadata carry their Japanese and English texts
side by side, in the form each format prescribes (Name and Name[en],
<summary> and <summary xml:lang="ja">); the web app manifest is Japanese, and
its English twin lies beside it (manifest.webmanifest, manifest.en.webmanifest).
The catalogue is where translators work: the English of these files must be
the catalogue's translation of their Japanese.

  data_texts.py extract FILE...                 PO entries, Japanese as msgid
  data_texts.py check CATALOGUE.po FILE...      fails if the English differs
"""
import json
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


def manifest_pairs(path):
    english_path = path[: -len(".webmanifest")] + ".en.webmanifest"
    with open(path, encoding="utf-8") as japanese_file, open(english_path, encoding="utf-8") as english_file:
        japanese, english = json.load(japanese_file), json.load(english_file)
    return [(key, japanese[key], english.get(key)) for key in ("name", "short_name", "description")
            if japanese[key] != english.get(key)]


def pairs_of(path):
    if path.endswith(".desktop"):
        return desktop_pairs(path)
    if path.endswith(".webmanifest"):
        return manifest_pairs(path)
    return metainfo_pairs(path)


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
        print('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"')
        places = {}  # each text once, with every place it is used
        for path in argv[1:]:
            for key, japanese, _ in pairs_of(path):
                places.setdefault(japanese, []).append((key, path))
        for japanese, used in places.items():
            notes = "".join("#. %s\n" % key for key, _ in used)
            locations = " ".join(sorted({path for _, path in used}))
            print("\n%s#: %s\nmsgid %s\nmsgstr \"\"" % (notes, locations, po_string(japanese)))
        return 0
    if argv[0] == "check":
        catalogue, paths = argv[1], argv[2:]
        translations = {msgid: msgstr for msgid, msgstr, _, _ in entries(catalogue)}
        status = 0
        for path in paths:
            for key, japanese, english in pairs_of(path):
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
