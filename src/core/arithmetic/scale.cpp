// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scale.h"

namespace vemra {

double UnitsToDiopters(ScrollUnits units) {
    // The offset is taken off in integer arithmetic so that 30 is exactly 0 D.
    return static_cast<double>(units - UnitOffset) / UnitsPerDiopter;
}

double AmplitudeUnitsToDiopters(ScrollUnits units) {
    return static_cast<double>(units) / UnitsPerDiopter;
}

float DioptersToX(double diopters, float origin) {
    return static_cast<float>(static_cast<double>(origin) + TwipsPerDiopter * diopters);
}

float LensPower(float lensBarLeft, float referenceLeft) {
    return (lensBarLeft - referenceLeft) / static_cast<float>(TwipsPerDiopter);
}

ScrollUnits AddUnits(ScrollUnits a, ScrollUnits b) {
    // Wraps like the 16-bit scroll value it stands for.
    return static_cast<ScrollUnits>(a + b);
}

} // namespace vemra
