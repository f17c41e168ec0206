#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Vemra with its tests into ./build and runs every test, then runs the
# tests that need no display under the sanitizers from ./build-sanitize.
# Needs no display: tests that draw on screen start their own Xvfb server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/bootstrap.sh test

# Choose the generator only on the first configure; CMake refuses to switch it later.
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVEMRA_BUILD_TESTS=ON -DVEMRA_BUILD_BENCHMARKS=ON
cmake --build build -j2

# Settings the program remembers (language, zoom) stay out of the user's own
# configuration, and the user's choices stay out of the tests.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

ctest --test-dir build --output-on-failure

# The tests that need no display once more, under AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, in a Debug build of their own.
# Any finding stops the test binary and fails this script.
sanitize_generator=()
[ -f build-sanitize/CMakeCache.txt ] || sanitize_generator=(-G Ninja)
cmake -S . -B build-sanitize "${sanitize_generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DVEMRA_BUILD_TESTS=ON -DVEMRA_BUILD_BENCHMARKS=OFF -DVEMRA_SANITIZE=ON
cmake --build build-sanitize -j2 --target model_tests state_machine_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-sanitize -L sanitize --no-tests=error --output-on-failure
