// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vemra {

namespace {

// A non-negative integer in base 10^9, least significant limb first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t value) {
        do {
            m_limbs.push_back(static_cast<std::uint32_t>(value % Base));
            value /= Base;
        } while (value != 0);
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % Base);
            carry = product / Base;
        }
        while (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry % Base));
            carry /= Base;
        }
    }

    // Multiplies by base^count, in steps that keep every product within 64 bits.
    void multiplyByPower(std::uint32_t base, int count, std::uint32_t step, int perStep) {
        for (; count >= perStep; count -= perStep) {
            multiply(step);
        }
        for (; count > 0; --count) {
            multiply(base);
        }
    }

    std::string text() const {
        std::string text = std::to_string(m_limbs.back());
        for (auto limb = m_limbs.rbegin() + 1; limb != m_limbs.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint64_t Base = 1'000'000'000;
    std::vector<std::uint32_t> m_limbs;
};

// Adds one unit in the last place of a digit string; returns true when the
// carry runs off the front ("999" becomes "000" and the caller adds a "1").
bool incrementDigits(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return false;
        }
        *digit = '0';
    }
    return true;
}

enum class Tie { AwayFromZero, ToEven };

// Rounds the digits of d to keep `kept` of them (kept may be zero or
// negative, keeping none); returns the kept digits, padded with zeros, and
// adjusts the exponent when rounding up adds a digit in front.
std::string roundDigits(const DecimalDigits& d, int kept, Tie tie, int& exponent) {
    exponent = d.exponent;
    if (kept < 0) {
        return {};
    }
    const auto keptSize = static_cast<std::size_t>(kept);
    std::string result = d.digits.substr(0, std::min(keptSize, d.digits.size()));
    result.append(keptSize - result.size(), '0');
    if (keptSize >= d.digits.size()) {
        return result;
    }
    const char next = d.digits[keptSize];
    const bool moreAfterNext = d.digits.size() > keptSize + 1; // trailing zeros are stripped
    bool up = next > '5' || (next == '5' && moreAfterNext);
    if (next == '5' && !moreAfterNext) {
        const bool lastIsOdd = !result.empty() && ((result.back() - '0') % 2 == 1);
        up = tie == Tie::AwayFromZero || lastIsOdd;
    }
    if (up && incrementDigits(result)) {
        result.insert(result.begin(), '1');
        ++exponent;
        if (kept > 0) {
            result.pop_back(); // still `kept` significant digits; the dropped one is 0
        }
    }
    return result;
}

// Writes digits × 10^(exponent − digits.size()) in plain notation with
// exactly `decimals` places after the point (none: no point).
std::string plainText(const std::string& digits, int exponent, int decimals) {
    const int integerDigits = exponent;
    std::string integerPart;
    std::string fraction;
    for (int position = 0; position < static_cast<int>(digits.size()); ++position) {
        (position < integerDigits ? integerPart : fraction) += digits[std::size_t(position)];
    }
    if (integerDigits > static_cast<int>(digits.size())) {
        integerPart.append(std::size_t(integerDigits) - digits.size(), '0');
    }
    if (integerDigits < 0) {
        fraction.insert(0, std::size_t(-integerDigits), '0');
    }
    if (static_cast<int>(fraction.size()) < decimals) {
        fraction.append(std::size_t(decimals) - fraction.size(), '0');
    }
    fraction.resize(std::size_t(decimals));
    if (integerPart.empty()) {
        integerPart = "0";
    }
    return decimals > 0 ? integerPart + "." + fraction : integerPart;
}

std::string nonFiniteText(double x) {
    if (std::isnan(x)) {
        return "nan";
    }
    return x < 0 ? "-inf" : "inf";
}

} // namespace

DecimalDigits ExactDecimal(double x) {
    DecimalDigits result;
    result.negative = std::signbit(x);
    if (x == 0.0 || !std::isfinite(x)) {
        return result;
    }
    // |x| = mantissa × 2^power with a 53-bit integer mantissa.
    int power = 0;
    const double fraction = std::frexp(std::fabs(x), &power);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    power -= 53;
    while (power < 0 && (mantissa & 1U) == 0) {
        mantissa >>= 1U;
        ++power;
    }
    BigDecimal value(mantissa);
    int decimalShift = 0;
    if (power >= 0) {
        value.multiplyByPower(2, power, 1U << 29U, 29);
    } else {
        // mantissa × 2^-n = mantissa × 5^n / 10^n
        value.multiplyByPower(5, -power, 1'220'703'125U, 13);
        decimalShift = power;
    }
    std::string digits = value.text();
    result.exponent = static_cast<int>(digits.size()) + decimalShift;
    digits.erase(digits.find_last_not_of('0') + 1);
    result.digits = std::move(digits);
    return result;
}

std::string FixedText(double x, int decimals) {
    if (!std::isfinite(x)) {
        return nonFiniteText(x);
    }
    const DecimalDigits exact = ExactDecimal(x);
    int exponent = 0;
    const std::string digits =
        roundDigits(exact, exact.exponent + decimals, Tie::AwayFromZero, exponent);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    const std::string text = plainText(digits, exponent, decimals);
    return exact.negative && !zero ? "-" + text : text;
}

std::string SignificantText(double x, int significant) {
    if (!std::isfinite(x)) {
        return nonFiniteText(x);
    }
    const DecimalDigits exact = ExactDecimal(x);
    if (exact.digits.empty()) {
        return "0";
    }
    int exponent = 0;
    std::string digits = roundDigits(exact, significant, Tie::ToEven, exponent);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int decimals = std::max(0, static_cast<int>(digits.size()) - exponent);
    const std::string text = plainText(digits, exponent, decimals);
    return exact.negative ? "-" + text : text;
}

std::string ExactText(double x) {
    if (!std::isfinite(x)) {
        return nonFiniteText(x);
    }
    const DecimalDigits exact = ExactDecimal(x);
    if (exact.digits.empty()) {
        return "0";
    }
    const int decimals = std::max(0, static_cast<int>(exact.digits.size()) - exact.exponent);
    const std::string text = plainText(exact.digits, exact.exponent, decimals);
    return exact.negative ? "-" + text : text;
}

} // namespace vemra
