#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Extracts every Japanese source text of the program into a catalogue
# template. Usage: po/extract.sh SOURCE_DIR OUTPUT.pot
# Texts are marked in the sources by N_() where they are stored, and by the
# calls that look them up: translate(), translateFormat(), Form::translated()
# and uiText() in the desktop front end, t() in the web page's JavaScript.
set -euo pipefail
source_dir=$1
output=$2
cd "$source_dir"
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | grep -v 'english_catalogue.cpp$' |
    LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=C++ --qt -k -kN_ -ktranslate:1 -ktranslateFormat:1 \
    -ktranslated -kuiText --add-location=file --sort-by-file --no-wrap \
    --package-name=Vemra --msgid-bugs-address=vemra@ostrevia.org \
    --copyright-holder=Ostrevia \
    -o "$output.sources" "${sources[@]}"
mapfile -t scripts < <(find web -name '*.js' | LC_ALL=C sort)
xgettext --from-code=UTF-8 --language=JavaScript -k -kt --add-location=file --sort-by-file \
    --no-wrap -o "$output.web" "${scripts[@]}"
# The desktop entry, the AppStream metadata and the web app manifest carry
# their Japanese and English texts side by side; check_catalogue.sh holds
# their English to the catalogue's.
python3 po/data_texts.py extract data/org.ostrevia.Vemra.desktop \
    data/org.ostrevia.Vemra.metainfo.xml web/manifest.webmanifest >"$output.data"
msgcat --no-wrap --sort-by-file -o "$output.code" "$output.sources" "$output.web"
msgcat --use-first --no-wrap --sort-by-file -o "$output" "$output.code" "$output.data"
rm -f "$output.sources" "$output.web" "$output.code" "$output.data"
