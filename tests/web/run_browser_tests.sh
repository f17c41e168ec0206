#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the web page's tests (pytest) in headless Chromium against the page
# built in build-web/web/site/ (or $VEMRA_WEB_SITE). Needs no display.
# Usage: run_browser_tests.sh [PYTEST_ARGS...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Debian's Python has python3-selenium and python3-pytest; another python3
# earlier on the PATH may not.
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pytest, selenium' 2>/dev/null; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "FAIL: no python3 with pytest and selenium (scripts/bootstrap.sh installs them)" >&2
    exit 1
fi

# No __pycache__ beside the tests: a test run writes nothing into the sources.
export PYTHONDONTWRITEBYTECODE=1
cd "$here"
exec "$python" -m pytest -p no:cacheprovider -q -ra "$@" .
