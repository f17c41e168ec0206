#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Vemra (Release) into ./build and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/bootstrap.sh run

# Choose the generator only on the first configure; CMake refuses to switch it later.
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DVEMRA_BUILD_TESTS=OFF -DVEMRA_BUILD_BENCHMARKS=OFF
cmake --build build --target vemra

exec ./build/src/vemra
