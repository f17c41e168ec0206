// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "readout.h"

#include "decimal.h"

namespace vemra {

namespace {

// Whether a text made by Fixed2 stands for a value above zero: no minus sign
// and some digit that is not 0.
bool textIsPositive(const std::string& text) {
    return !text.empty() && text.front() != '-' &&
           text.find_first_of("123456789") != std::string::npos;
}

} // namespace

std::string Fixed2(double x) {
    return FixedText(x, 2);
}

std::string SignedFixed2(double x) {
    std::string text = Fixed2(x);
    if (textIsPositive(text)) {
        text.insert(0, 1, '+');
    }
    return text;
}

std::string PowerCaption(double power, Language language) {
    return translateFormat(N_("%sD 装用"), signedNumber(SignedFixed2(power), language), language);
}

// The addition carries a "+" above zero, as the lens powers do.
std::string AddCaption(double addition, Language language) {
    return translateFormat(N_("(ADD %sD)"), signedNumber(SignedFixed2(addition), language),
                           language);
}

std::string GeneralNumberText(double q) {
    return SignificantText(q, 15);
}

Distance DistanceText(double diopters) {
    // Centimetres from the eye; the side carries the sign, the text never does.
    if (diopters > 0.0) {
        return {GeneralNumberText(100.0 / diopters), Side::InFront};
    }
    if (diopters < 0.0) {
        return {GeneralNumberText(-100.0 / diopters), Side::Behind};
    }
    return {"∽", Side::AtInfinity};
}

std::string BarReadout(float left, float width, float x) {
    // Single precision throughout, as the bar positions are held.
    const float right = left + width;
    if (left > x || x > right) {
        return {};
    }
    const float accommodation = (x - left) / static_cast<float>(TwipsPerDiopter);
    return Fixed2(accommodation);
}

std::string RangeReadout(double far, double nearPoint, double target) {
    if (nearPoint < target || target < far) {
        return {};
    }
    return Fixed2(target - far);
}

} // namespace vemra
