// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of every computed readout. Formatting never looks at the process
// locale: the decimal point is always "." and there is no digit grouping.
#pragma once

#include "i18n/language.h"
#include "scale.h"

#include <string>

namespace vemra {

// Exactly two decimals, "-" for negative values ("3.00", "-2.00", "12.50").
std::string Fixed2(double x);

// Fixed2 with a leading "+" when the formatted value is above zero.
std::string SignedFixed2(double x);

// Caption of a spectacle lens power, e.g. "+1.50D 装用" ("Rx +1.50 D"; in English
// a negative power has the true minus sign, "Rx −2.00 D").
std::string PowerCaption(double power, Language language = Language::Japanese);

// Caption of the near addition, e.g. "(ADD +2.00D)" ("ADD +2.00 D").
std::string AddCaption(double addition, Language language = Language::Japanese);

// Plain decimal with at most 15 significant digits, no trailing zeros
// ("33.3333333333333", "400", "5.71428571428571").
std::string GeneralNumberText(double q);

struct Distance {
    std::string text;
    Side side;
    bool operator==(const Distance&) const = default;
};

// Distance from the eye in centimetres for a vergence; "∽" at infinity.
Distance DistanceText(double diopters);

// Accommodation needed to see the target at x through the lens (or the naked
// eye) whose clear range is the bar [left, left + width]; empty outside it.
std::string BarReadout(float left, float width, float x);

// Accommodation needed for a target between far and near point; empty outside.
std::string RangeReadout(double far, double nearPoint, double target);

} // namespace vemra
