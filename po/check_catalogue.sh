#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogue is complete and current: every Japanese text of the sources
# (the web page's JavaScript too), the desktop entry, the metainfo and the web
# app manifest is in the template and translated in
# po/en.po, no entry is stale, the formats agree, the English of the data
# files is the catalogue's, and the core's table is generated from en.po as
# it stands. Usage: check_catalogue.sh SOURCE_DIR
set -euo pipefail
# The Python helpers import one another; their __pycache__ would land in the sources.
export PYTHONDONTWRITEBYTECODE=1
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

bash po/extract.sh "$source_dir" "$work/extracted.pot"

# The committed template holds exactly the texts of the sources.
msgcmp --use-untranslated po/vemra.pot "$work/extracted.pot" ||
    fail "po/vemra.pot lacks texts of the sources; run the vemra-update-catalogue target"
msgcmp --use-untranslated "$work/extracted.pot" po/vemra.pot ||
    fail "po/vemra.pot holds texts the sources no longer have"

# Every text translated, none fuzzy, none stale.
msgcmp po/en.po "$work/extracted.pot" || fail "po/en.po lacks translations (listed above)"
msgcmp --use-untranslated --use-fuzzy "$work/extracted.pot" po/en.po ||
    fail "po/en.po holds entries for texts the sources no longer have"
if [ -n "$(msgattrib --only-obsolete --no-wrap po/en.po)" ]; then
    fail "po/en.po keeps obsolete entries"
fi
msgfmt --check --statistics -o /dev/null po/en.po || fail "po/en.po does not compile"

python3 po/data_texts.py check po/en.po data/org.ostrevia.Vemra.desktop \
    data/org.ostrevia.Vemra.metainfo.xml web/manifest.webmanifest || fail "the data files' English differs from po/en.po"

python3 tools/po_to_cpp.py po/en.po "$work/english_catalogue.cpp"
cmp -s "$work/english_catalogue.cpp" src/core/i18n/english_catalogue.cpp ||
    fail "src/core/i18n/english_catalogue.cpp is stale; run the vemra-update-catalogue target"

[ "$status" -eq 0 ] && echo "catalogue complete and current"
exit "$status"
