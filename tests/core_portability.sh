#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The core must build with any C++20 compiler and without the toolkit: every
# source under src/core compiles with em++ (WebAssembly) and with clang++
# against the core's own include folder alone, and the core's tests link no Qt.
# Usage: core_portability.sh SOURCE_DIR CORE_TEST_EXECUTABLE
set -euo pipefail
source_dir=$1
core_tests=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
if ldd "$core_tests" | grep -i 'libQt'; then
    echo "FAIL: $core_tests links Qt" >&2
    status=1
fi

# Debian's emscripten runs its tools with Debian's node and modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
while IFS= read -r -d '' source; do
    for compiler in em++ clang++; do
        if ! "$compiler" -std=c++20 -Wall -Wextra -Wpedantic -Werror \
            -I"$source_dir/src" -I"$source_dir/src/core" \
            -c "$source" -o "$work/object.o"; then
            echo "FAIL: $compiler cannot compile ${source#"$source_dir"/}" >&2
            status=1
        fi
    done
done < <(find "$source_dir/src/core" -name '*.cpp' -print0)
[ "$status" -eq 0 ] && echo "core compiles with em++ and clang++ and links no Qt"
exit "$status"
