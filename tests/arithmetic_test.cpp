// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "arithmetic/readout.h"
#include "arithmetic/scale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemra {
namespace {

// The scale origin in twips, where zero dioptres is drawn. The DioptersToX tests below use it, and
// so do the bar positions built from it.
constexpr float ScaleOrigin = 5475.0f;

// Each case pairs a scroll position with the power it should read. The pairs fit subtracting 30
// units and then dividing by 4: 42 gives (42 − 30) / 4 = 3.0, and 0 gives −30 / 4 = −7.5. Exact
// EXPECT_EQ on doubles works because every expected value is a multiple of 0.25.
TEST(ScaleTest, UnitsToDioptersTakesOffsetBeforeDividing) {
    struct Case {
        ScrollUnits units;
        double diopters;
    };
    const std::vector<Case> cases = {{30, 0.0},  {42, 3.0},   {26, -1.0}, {31, 0.25},
                                     {78, 12.0}, {100, 17.5}, {0, -7.5}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnitsToDiopters(c.units), c.diopters) << "units " << c.units;
    }
    // EXPECT_EQ treats −0.0 as equal to 0.0, so only signbit confirms that the zero point is a
    // positive zero.
    EXPECT_FALSE(std::signbit(UnitsToDiopters(30)));
}

// Amplitude units are divided by 4 with nothing subtracted, so 12 units give 3.0.
TEST(ScaleTest, AmplitudeUnitsHaveNoOffset) {
    EXPECT_EQ(AmplitudeUnitsToDiopters(0), 0.0);
    EXPECT_EQ(AmplitudeUnitsToDiopters(1), 0.25);
    EXPECT_EQ(AmplitudeUnitsToDiopters(12), 3.0);
}

TEST(ScaleTest, DioptersToXPlacesSixHundredTwipsPerDioptre) {
    EXPECT_EQ(DioptersToX(0.0, ScaleOrigin), 5475.0f);
    EXPECT_EQ(DioptersToX(3.0, ScaleOrigin), 7275.0f);
    EXPECT_EQ(DioptersToX(-1.0, ScaleOrigin), 4875.0f);
    EXPECT_EQ(DioptersToX(0.25, ScaleOrigin), 5625.0f);
}

// The bar spans the far-to-near distance plus BarExtraWidth. From 9075 − 7275 + BarExtraWidth =
// 1815, the extra is 15 twips, and that is all that remains when both points coincide.
TEST(ScaleTest, RangeBarWidthIncludesExtraTwips) {
    // Far point 3 D, near point 6 D.
    EXPECT_EQ(DioptersToX(6.0, ScaleOrigin) - DioptersToX(3.0, ScaleOrigin) + BarExtraWidth,
              1815.0f);
    // Zero amplitude: far and near point coincide.
    EXPECT_EQ(DioptersToX(2.0, ScaleOrigin) - DioptersToX(2.0, ScaleOrigin) + BarExtraWidth, 15.0f);
}

// The last case checks that the sum wraps in 16 bits rather than saturating: 32767 + 1 comes back
// as −32768.
TEST(ScaleTest, AddUnitsWrapsAsSixteenBitValue) {
    EXPECT_EQ(AddUnits(42, 12), 54);
    EXPECT_EQ(AddUnits(26, -4), 22);
    EXPECT_EQ(AddUnits(32767, 1), -32768);
}

struct TextCase {
    double value;
    std::string text;
};

// Values get two decimals, rounded half away from zero on the double's exact binary value. A
// result that rounds to zero never carries a minus sign, and large values are written in full
// without an exponent.
TEST(ReadoutTest, Fixed2RoundsToTwoDecimals) {
    const std::vector<TextCase> cases = {
        {3.0, "3.00"},
        {0.25, "0.25"},
        {-2.0, "-2.00"},
        {12.5, "12.50"},
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {-0.004, "0.00"}, // rounds to zero: no "-0.00"
        {0.125, "0.13"},  // exact binary ties round away from zero
        {-0.125, "-0.13"},
        {0.375, "0.38"},
        {2.675, "2.67"}, // the double lies just below the decimal tie
        {1.005, "1.00"},
        {0.015, "0.01"},
        {0.995, "0.99"},
        {0.9951, "1.00"},
        {1234567.5, "1234567.50"}, // no digit grouping
        {1e20, "100000000000000000000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixed2(c.value), c.text) << "value " << c.value;
    }
}

// The plus sign is decided from the formatted text, not from the value. So 0.004 is positive yet
// prints "0.00" without a sign, while 0.005 rounds up to "+0.01".
TEST(ReadoutTest, SignedFixed2SignsOnlyPositiveText) {
    const std::vector<TextCase> cases = {
        {0.0, "0.00"},    {0.25, "+0.25"},  {-0.25, "-0.25"},
        {3.0, "+3.00"},   {0.004, "0.00"}, // positive value whose text is zero
        {-0.004, "0.00"}, {0.005, "+0.01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignedFixed2(c.value), c.text) << "value " << c.value;
    }
}

// The caption is the signed two-decimal power followed by "D" and a fixed suffix, so a tiny power
// such as 0.001 still shows as an unsigned zero.
TEST(ReadoutTest, PowerCaptionNamesWornLens) {
    const std::vector<TextCase> cases = {
        {1.5, "+1.50D 装用"}, {-2.0, "-2.00D 装用"}, {0.0, "0.00D 装用"}, {0.001, "0.00D 装用"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PowerCaption(c.value), c.text) << "value " << c.value;
    }
}

// Inside the parentheses the same signing rule as SignedFixed2 applies, so ±0.001 both give an
// unsigned zero.
TEST(ReadoutTest, AddCaptionSignsPositiveAddition) {
    const std::vector<TextCase> cases = {{2.0, "(ADD +2.00D)"},
                                         {0.0, "(ADD 0.00D)"},
                                         {-0.5, "(ADD -0.50D)"},
                                         {0.001, "(ADD 0.00D)"},
                                         {-0.001, "(ADD 0.00D)"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AddCaption(c.value), c.text) << "value " << c.value;
    }
}

// Up to 15 significant digits are kept, with trailing zeros and a bare decimal point dropped.
// Output stays positional, so 1e20 is written with all its zeros and 1.5e-7 with its leading
// zeros. The digits of 123456789012345678 past the 15th become zeros after rounding.
TEST(ReadoutTest, GeneralNumberTextKeepsFifteenSignificantDigits) {
    const std::vector<TextCase> cases = {
        {100.0 / 3.0, "33.3333333333333"},
        {100.0 / 1.5, "66.6666666666667"},
        {100.0 / 0.25, "400"},
        {100.0 / 2.5, "40"},
        {100.0 / 17.5, "5.71428571428571"},
        {100.0 / 6.0, "16.6666666666667"},
        {1.0 / 3.0, "0.333333333333333"},
        {99.999999999999999, "100"}, // rounding carries into a new digit
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {1234567.0, "1234567"}, // no digit grouping
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {1.5e-7, "0.00000015"},
        {-1.5e-7, "-0.00000015"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralNumberText(c.value), c.text) << "value " << c.value;
    }
}

// The distance is 100 / |D| centimetres written by GeneralNumberText, and the sign of D picks the
// side. For example, −7.5 gives 100 / 7.5 = 13.3333333333333 behind, and 3.0 gives 33.33… in
// front. Zero of either sign, including the power at 30 units, gets the special text with
// AtInfinity.
TEST(ReadoutTest, DistanceTextGivesCentimetresAndSide) {
    struct Case {
        double diopters;
        Distance distance;
    };
    const std::vector<Case> cases = {
        {0.0, {"∽", Side::AtInfinity}},
        {-0.0, {"∽", Side::AtInfinity}},
        {UnitsToDiopters(30), {"∽", Side::AtInfinity}},
        {-1.0, {"100", Side::Behind}},
        {-7.5, {"13.3333333333333", Side::Behind}},
        {3.0, {"33.3333333333333", Side::InFront}},
        {0.25, {"400", Side::InFront}},
        {17.5, {"5.71428571428571", Side::InFront}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DistanceText(c.diopters), c.distance) << "diopters " << c.diopters;
    }
}

TEST(ReadoutTest, BarReadoutCoversBarIncludingBothEnds) {
    // Naked-eye bar from far point 3 D to near point 6 D.
    const float left = 7275.0f;
    const float width = 1815.0f;
    struct Case {
        float x;
        std::string text;
    };
    // The readout is (x − left) / 600 in two decimals, and x counts only from left to left + width
    // inclusive. So 7875 gives 600 / 600 = 1.00, while 7274 and 9091, one twip outside either end,
    // give empty text.
    const std::vector<Case> cases = {
        {7274.0f, ""},
        {7275.0f, "0.00"},
        {7875.0f, "1.00"},
        {9075.0f, "3.00"},
        // 1815 / 600 is 3.025; in single precision it lies just above the tie.
        {9090.0f, "3.03"},
        {9091.0f, ""},
        {4875.0f, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BarReadout(left, width, c.x), c.text) << "x " << c.x;
    }
}

TEST(ReadoutTest, BarReadoutOnZeroAmplitudeBar) {
    // The 15-twip bar still reads: its far edge 5490 is 15 / 600 = 0.025, shown as 0.03, and one
    // twip further is off the bar.
    EXPECT_EQ(BarReadout(5475.0f, 15.0f, 5475.0f), "0.00");
    EXPECT_EQ(BarReadout(5475.0f, 15.0f, 5490.0f), "0.03");
    EXPECT_EQ(BarReadout(5475.0f, 15.0f, 5491.0f), "");
}

// A target between far and near, both bounds included, reads as its distance above the far point.
// For far −1, near 2 and target 0.5 this gives 0.5 − (−1) = 1.50. Targets outside the range give
// empty text, and a zero-width range still accepts its single point.
TEST(ReadoutTest, RangeReadoutIncludesBothBounds) {
    struct Case {
        double far;
        double nearPoint;
        double target;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0.0, 3.0, 3.0, "3.00"}, {0.0, 3.0, 3.25, ""},     {1.0, 3.0, 0.75, ""},
        {1.0, 3.0, 1.0, "0.00"}, {-1.0, 2.0, 0.5, "1.50"}, {2.0, 2.0, 2.0, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RangeReadout(c.far, c.nearPoint, c.target), c.text)
            << "far " << c.far << " near " << c.nearPoint << " target " << c.target;
    }
}

// The program runs under the user's locale; German uses a decimal comma and
// "." for grouping, neither of which may reach a readout.
class GermanLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous name is copied into a string because the buffer that setlocale returns may
        // be overwritten by the next call.
        m_previousCLocale = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            GTEST_SKIP() << "locale de_DE.UTF-8 is not installed "
                            "(localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
        }
        // This is set only after the switch succeeds, so TearDown restores just what SetUp
        // changed, even when the C++ locale below fails.
        m_changedCLocale = true;
        try {
            // std::locale::global returns the locale it replaces, and the named constructor throws
            // std::runtime_error for an unknown name.
            m_previousLocale = std::locale::global(std::locale("de_DE.UTF-8"));
            m_changedLocale = true;
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "C++ locale de_DE.UTF-8 is not available";
        }
    }

    // The C locale is restored last because std::locale::global with a named locale also sets the
    // C locale, which would otherwise overwrite the restored value.
    void TearDown() override {
        if (m_changedLocale) {
            std::locale::global(m_previousLocale);
        }
        if (m_changedCLocale) {
            std::setlocale(LC_ALL, m_previousCLocale.c_str());
        }
    }

private:
    std::string m_previousCLocale;
    std::locale m_previousLocale;
    bool m_changedCLocale = false;
    bool m_changedLocale = false;
};

TEST_F(GermanLocaleTest, TextsIgnoreLocale) {
    // Asserting the comma first proves the locale is active, so passing checks below show that the
    // readouts keep "." and no grouping despite it.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(Fixed2(12.5), "12.50");
    EXPECT_EQ(Fixed2(1234567.5), "1234567.50");
    EXPECT_EQ(SignedFixed2(0.25), "+0.25");
    EXPECT_EQ(SignedFixed2(0.004), "0.00");
    EXPECT_EQ(PowerCaption(1.5), "+1.50D 装用");
    EXPECT_EQ(AddCaption(2.0), "(ADD +2.00D)");
    EXPECT_EQ(AddCaption(0.0), "(ADD 0.00D)");
    EXPECT_EQ(GeneralNumberText(100.0 / 3.0), "33.3333333333333");
    EXPECT_EQ(GeneralNumberText(1234567.0), "1234567");
    EXPECT_EQ(DistanceText(3.0), (Distance{"33.3333333333333", Side::InFront}));
    EXPECT_EQ(BarReadout(7275.0f, 1815.0f, 7875.0f), "1.00");
    EXPECT_EQ(RangeReadout(-1.0, 2.0, 0.5), "1.50");
}

} // namespace
} // namespace vemra
