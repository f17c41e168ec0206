#include "readout.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vemra {

namespace {

// Large enough for any finite double in fixed notation with two decimals.
using CharBuffer = std::array<char, 400>;

// Numeric value of a text produced by Fixed2; the C library's strtod would
// follow the locale's decimal point, from_chars does not.
double textValue(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::string Fixed2(double x) {
    // to_chars rounds exactly but breaks exact ties to even. A double lies
    // exactly halfway between two hundredths only when 8x is an odd integer;
    // such a tie is rounded away from zero by stepping to the next double
    // further out, which then rounds the right way.
    const double eighths = 8.0 * x;
    if (std::trunc(eighths) == eighths && std::fmod(eighths, 2.0) != 0.0) {
        x = std::nextafter(x, std::copysign(std::numeric_limits<double>::infinity(), x));
    }
    CharBuffer buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 2);
    std::string text(buffer.data(), result.ptr);
    // A small negative value rounds to "-0.00"; zero carries no sign.
    if (!text.empty() && text.front() == '-' &&
        text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string SignedFixed2(double x) {
    std::string text = Fixed2(x);
    if (textValue(text) > 0.0) {
        text.insert(0, 1, '+');
    }
    return text;
}

std::string PowerCaption(double power) {
    return SignedFixed2(power) + "D 装用";
}

std::string AddCaption(double addition) {
    const std::string text = Fixed2(addition);
    if (textValue(text) <= 0.0) {
        return "(ADD " + text + "D)";
    }
    return "(ADD +" + text + "D)";
}

std::string GeneralNumberText(double q) {
    CharBuffer buffer;
    if (!std::isfinite(q)) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), q);
        return std::string(buffer.data(), result.ptr);
    }
    // Scientific notation with 14 decimals is the value rounded to 15
    // significant digits: "[-]d.ddddddddddddddde±xx".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(q),
                                      std::chars_format::scientific, 14);
    const std::string scientific(buffer.data(), result.ptr);
    const std::size_t exponentMark = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, exponentMark - 2);
    int exponent = 0;
    std::from_chars(scientific.data() + exponentMark + 1 + (scientific[exponentMark + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);

    const std::size_t lastSignificant = digits.find_last_not_of('0');
    if (lastSignificant == std::string::npos) {
        return "0";
    }
    digits.erase(lastSignificant + 1);

    // The first digit stands for 10^exponent; place the point accordingly.
    std::string text;
    const int digitCount = static_cast<int>(digits.size());
    if (exponent < 0) {
        text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= digitCount) {
        text = digits + std::string(static_cast<std::size_t>(exponent + 1 - digitCount), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    if (q < 0.0) {
        text.insert(0, 1, '-');
    }
    return text;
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
