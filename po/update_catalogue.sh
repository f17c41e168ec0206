#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# After a text of the sources has changed: extracts the template, merges it
# into po/en.po (new texts come untranslated, dropped ones are removed) and
# regenerates the core's table. Usage: update_catalogue.sh SOURCE_DIR
set -euo pipefail
cd "$1"
bash po/extract.sh . po/vemra.pot
msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap --sort-by-file \
    po/en.po po/vemra.pot
msgattrib --no-obsolete --no-wrap --sort-by-file -o po/en.po po/en.po
python3 tools/po_to_cpp.py po/en.po src/core/i18n/english_catalogue.cpp
msgfmt --check --statistics -o /dev/null po/en.po
