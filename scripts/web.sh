#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Vemra for the web browser (the core compiled to WebAssembly with
# Debian's em++, and the page around it) into build-web/web/site/, then serves
# that folder at http://127.0.0.1:8000/.
#
#   scripts/web.sh [--port N] [--build-only]
#
# Installs whatever building and serving need first (scripts/bootstrap.sh web).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

usage() {
    echo "usage: scripts/web.sh [--port N] [--build-only]" >&2
}

port=8000
serve=1
while [ $# -gt 0 ]; do
    case $1 in
    --port)
        [ $# -ge 2 ] || { usage; exit 2; }
        port=$2
        shift 2
        ;;
    --port=*)
        port=${1#--port=}
        shift
        ;;
    --build-only)
        serve=0
        shift
        ;;
    -h | --help)
        usage
        exit 0
        ;;
    *)
        echo "web.sh: unknown argument: $1" >&2
        usage
        exit 2
        ;;
    esac
done
case $port in
'' | *[!0-9]*)
    echo "web.sh: the port must be a number: $port" >&2
    exit 2
    ;;
esac

bash scripts/bootstrap.sh web

# The preset "web" builds the core with em++ and puts the page together,
# without the desktop program (cmake/web_page.cmake).
# build-web/ used to be web/'s own build folder, which the preset cannot reuse.
if grep -qs '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/web$' build-web/CMakeCache.txt; then
    rm -rf build-web
fi
cmake --preset web
cmake --build --preset web
site=build-web/web/site

[ "$serve" -eq 1 ] || exit 0
echo "web.sh: serving Vemra at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 web/serve.py --port "$port" "$site"
