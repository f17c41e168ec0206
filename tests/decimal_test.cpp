// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimal formatting with integer arithmetic: edge cases by table, and
// agreement with the C++ library's exact conversions over many doubles (the
// library is only the oracle here; the program never calls it).
#include "arithmetic/decimal.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace vemra {
namespace {

struct TextCase {
    double value;
    int places;
    const char* text;
};

TEST(FixedText, RoundsHalvesAwayFromZeroAndDropsTheSignOfZero) {
    const TextCase cases[] = {
        {3, 2, "3.00"},
        {0.25, 2, "0.25"},
        {-2, 2, "-2.00"},
        {12.5, 2, "12.50"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {0.375, 2, "0.38"},
        {2.675, 2, "2.67"}, // 2.675 is stored just below the half
        {9.999, 2, "10.00"},
        {0.004, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {0.006, 2, "0.01"},
        {-0.0, 2, "0.00"},
        {1e-300, 2, "0.00"},
        {123456789.5, 0, "123456790"},
        {0.5, 0, "1"},
        {1e21, 2, "1000000000000000000000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixedText(c.value, c.places), c.text) << c.value;
    }
}

TEST(SignificantText, RoundsHalvesToEvenWithoutTrailingZeros) {
    const TextCase cases[] = {
        {100.0 / 3, 15, "33.3333333333333"},
        {100.0 / 1.5, 15, "66.6666666666667"},
        {100.0 / 17.5, 15, "5.71428571428571"},
        {400, 15, "400"},
        {40, 15, "40"},
        {0.1, 15, "0.1"},
        {-0.001, 15, "-0.001"},
        {999999999999999.9, 15, "1000000000000000"},
        {2.5, 1, "2"}, // an exact half goes to the even digit
        {3.5, 1, "4"},
        {0, 15, "0"},
        {-0.0, 15, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignificantText(c.value, c.places), c.text) << c.value;
    }
    EXPECT_EQ(SignificantText(std::numeric_limits<double>::infinity(), 15), "inf");
    EXPECT_EQ(SignificantText(-std::numeric_limits<double>::infinity(), 15), "-inf");
    EXPECT_EQ(SignificantText(std::numeric_limits<double>::quiet_NaN(), 15), "nan");
}

TEST(ExactText, WritesPositionsExactly) {
    EXPECT_EQ(ExactText(7275.0F), "7275");
    EXPECT_EQ(ExactText(7282.5F), "7282.5");
    EXPECT_EQ(ExactText(-0.25), "-0.25");
    EXPECT_EQ(ExactText(0.0), "0");
    EXPECT_EQ(ExactText(0.1F), "0.100000001490116119384765625");
}

TEST(ExactDecimal, DigitsAndExponentOfTheExactValue) {
    const DecimalDigits small = ExactDecimal(0.375);
    EXPECT_EQ(small.digits, "375");
    EXPECT_EQ(small.exponent, 0);
    const DecimalDigits large = ExactDecimal(-1200.0);
    EXPECT_TRUE(large.negative);
    EXPECT_EQ(large.digits, "12");
    EXPECT_EQ(large.exponent, 4);
    const DecimalDigits tiny = ExactDecimal(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.exponent, -323);
    EXPECT_EQ(tiny.digits.substr(0, 6), "494065");
}

// The library's exact conversion, halves to even, as the oracle.
std::string libraryFixed(double x, int places) {
    std::array<char, 512> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                   std::chars_format::fixed, places)
                         .ptr;
    return {buffer.data(), end};
}

std::string librarySignificant(double x) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                   std::chars_format::scientific, 14)
                         .ptr;
    double rounded = 0;
    std::from_chars(buffer.data(), end, rounded);
    // The shortest text of the rounded value in plain notation.
    const auto plain = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                     std::chars_format::fixed)
                           .ptr;
    return {buffer.data(), plain};
}

TEST(DecimalAgreesWithTheLibrary, OverRandomDoublesOfEveryMagnitudeInUse) {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> magnitude(-6, 6);
    for (int i = 0; i < 20000; ++i) {
        const double x =
            std::copysign(std::pow(10.0, magnitude(random)), (random() & 1U) != 0 ? 1.0 : -1.0);
        const std::string fixed = libraryFixed(x, 2);
        // Exact halves of a hundredth (8x an odd integer) round by another rule.
        const double eighths = 8 * std::fabs(x);
        const bool tie = std::trunc(eighths) == eighths && std::fmod(eighths, 2) == 1;
        if (!tie && fixed.find_first_not_of("-0.") != std::string::npos) {
            ASSERT_EQ(FixedText(x, 2), fixed) << x;
        }
        ASSERT_EQ(SignificantText(x, 15), librarySignificant(x)) << x;
    }
}

} // namespace
} // namespace vemra
