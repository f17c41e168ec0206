// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The random numbers behind the practice cases: SplitMix64 with integer
// arithmetic alone, so that a seed gives the same case on every compiler,
// standard library and platform (the standard engines are portable, but the
// standard distributions are not, and the page's WebAssembly build uses a
// different standard library from the desktop's).
#pragma once

#include <cstdint>

namespace vemra {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed)
        : m_state(seed) {}

    std::uint64_t next() {
        m_state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number in [low, high], each equally likely (rejection sampling: no
    // modulo bias).
    int between(int low, int high) {
        const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t drawn = next();
        while (drawn >= limit) {
            drawn = next();
        }
        return low + static_cast<int>(drawn % span);
    }

    // True `numerator` times in `denominator`.
    bool chance(int numerator, int denominator) { return between(1, denominator) <= numerator; }

private:
    std::uint64_t m_state;
};

} // namespace vemra
