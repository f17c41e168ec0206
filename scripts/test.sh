#!/usr/bin/env bash
# Builds Vemra with its tests into ./build and runs every test.
# Needs no display: tests that draw on screen start their own Xvfb server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/bootstrap.sh

# Choose the generator only on the first configure; CMake refuses to switch it later.
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DVEMRA_BUILD_TESTS=ON
cmake --build build -j2

ctest --test-dir build --output-on-failure
