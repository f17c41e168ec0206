// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll units, dioptric distances and positions on the drawn dioptric scale.
#pragma once

#include <cstdint>

namespace vemra {

// One scroll unit is a quarter dioptre; on every scroll bar except the
// amplitude bar, 30 units stand for optical infinity (0 D).
using ScrollUnits = std::int16_t;

inline constexpr int UnitOffset = 30;
inline constexpr int UnitsPerDiopter = 4;
inline constexpr int TwipsPerDiopter = 600;
// A range bar is drawn this much wider than the dioptric span it shows.
inline constexpr int BarExtraWidth = 15;

// Where a point lies relative to the eye.
enum class Side { InFront, Behind, AtInfinity };

// Vergence of a point set on a scroll bar: (units - 30) / 4 dioptres.
double UnitsToDiopters(ScrollUnits units);

// Amplitude of accommodation set on the amplitude bar: units / 4 dioptres.
double AmplitudeUnitsToDiopters(ScrollUnits units);

// Scale position (twips) of a vergence, 600 twips per dioptre right of origin.
float DioptersToX(double diopters, float origin);

// The power of a lens from where the bars stand on the scale (twips): the
// clear range through the lens begins `lensBarLeft - referenceLeft` twips
// right of the one without it (the naked eye's, or the distance lens's for
// the near addition). Worked out in single precision, as the positions are.
float LensPower(float lensBarLeft, float referenceLeft);

// Sum of two scroll values, formed as a 16-bit value before any offset.
ScrollUnits AddUnits(ScrollUnits a, ScrollUnits b);

} // namespace vemra
