// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimal text of binary floating-point numbers, worked out with
// integer arithmetic alone: the result is the same with every compiler and
// standard library, and never depends on the locale.
//
// Why this exists: the readouts must not follow the locale (printf and
// streams write "3,00" under de_DE), and std::to_chars, which does not, has
// no floating-point overloads in the libc++ of Debian 12's em++ (emscripten
// 3.1.6; its <charconv> has them in the synopsis only). When every release
// the page is built on has them, the digits can come from std::to_chars in
// fixed notation with a precision, which rounds the exact value halves to
// even as SignificantText does; FixedText's halves away from zero and the
// plain notation without trailing zeros stay here.
#pragma once

#include <string>

namespace vemra {

// A finite number as decimal digits: value = ±0.d1d2d3… × 10^exponent.
// digits has no leading or trailing zeros; zero has no digits.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The exact value of x (every finite double has a finite decimal expansion).
DecimalDigits ExactDecimal(double x);

// x rounded to `decimals` places, halves away from zero, in plain notation
// with exactly that many decimals ("3.00", "-0.25"); a result that rounds to
// zero carries no sign.
std::string FixedText(double x, int decimals);

// x rounded to `significant` digits, halves to even, in plain notation
// without trailing zeros or a trailing point ("33.3333333333333", "400").
// Infinities and NaN give "inf", "-inf" and "nan".
std::string SignificantText(double x, int significant);

// The exact value of x in plain notation, as short as it is exact ("7275",
// "7282.5", "-0.25"); for journal entries of positions.
std::string ExactText(double x);

} // namespace vemra
