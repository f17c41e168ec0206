#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a gettext catalogue as a C++ table for the toolkit-free core.

Usage: po_to_cpp.py CATALOGUE.po OUTPUT.cpp

The table holds every translated entry used by the program's sources and the
web page's scripts (the desktop entry's, metainfo's and manifest's texts are not); untranslated, fuzzy and
obsolete entries are left out, so that the program shows the Japanese source text for
them. The output is committed (src/core/i18n/english_catalogue.cpp), so that
the core builds from its sources alone with any compiler; the catalogue test
regenerates it and fails when the committed file is stale.
"""
import sys


def unquote(token):
    """The value of one C-quoted PO string token."""
    assert token.startswith('"') and token.endswith('"'), token
    body, out, i = token[1:-1], [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(body):
        if body[i] == "\\":
            out.append(escapes[body[i + 1]])
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


def entries(path):
    """(msgid, msgstr, flags, places) of every live entry, in file order."""
    entry, field, flags, places = {}, None, set(), []
    result = []

    def finish():
        nonlocal entry, field, flags, places
        if "msgid" in entry:
            result.append((entry["msgid"], entry.get("msgstr", ""), flags, places))
        entry, field, flags, places = {}, None, set(), []

    with open(path, encoding="utf-8") as po:
        for raw in po:
            line = raw.strip()
            if not line:
                finish()
            elif line.startswith("#:"):
                places += line[2:].split()
            elif line.startswith("#,"):
                flags |= {flag.strip() for flag in line[2:].split(",")}
            elif line.startswith("#"):
                continue  # comments and obsolete entries
            elif line.startswith('"'):
                entry[field] += unquote(line)
            else:
                field, _, value = line.partition(" ")
                entry[field] = unquote(value)
    finish()
    return result


def cpp_literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def main(source, output):
    rows = [
        (msgid, msgstr)
        for msgid, msgstr, flags, places in entries(source)
        if msgid and msgstr and "fuzzy" not in flags and any(p.startswith(("src/", "web/")) for p in places)
    ]
    lines = [
        "// SPDX-FileCopyrightText: 2026 Vemra developers",
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "",
        "// Generated from po/en.po by tools/po_to_cpp.py; do not edit.",
        "// Run `cmake --build build --target vemra-update-catalogue` after changing the catalogue.",
        '#include "language.h"',
        "",
        "#include <cstddef>",
        "",
        "namespace vemra {",
        "",
        "extern const CatalogueEntry EnglishEntries[];",
        "extern const std::size_t EnglishEntryCount;",
        "",
        "// clang-format off",
        "const CatalogueEntry EnglishEntries[] = {",
    ]
    for msgid, msgstr in rows:
        lines.append("    {%s,\n     %s}," % (cpp_literal(msgid), cpp_literal(msgstr)))
    lines += [
        "};",
        "// clang-format on",
        "",
        "const std::size_t EnglishEntryCount = sizeof(EnglishEntries) / sizeof(EnglishEntries[0]);",
        "",
        "} // namespace vemra",
        "",
    ]
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
