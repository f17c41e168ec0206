#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Vemra with its tests into ./build and runs every test, then runs the
# tests that need no display under the sanitizers from ./build-sanitize.
# Needs no display: tests that draw on screen start their own Xvfb server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/bootstrap.sh test

# The presets are in CMakePresets.json: "tests" builds the program with every
# test, the benchmarks and the web page into ./build.
cmake --preset tests
cmake --build --preset tests

# Settings the program remembers (language, zoom) stay out of the user's own
# configuration, and the user's choices stay out of the tests.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

ctest --preset tests

# The tests that need no display once more, under AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, in a Debug build of their own.
# Any finding stops the test binary and fails this script.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
