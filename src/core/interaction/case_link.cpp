// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "case_link.h"

#include "arithmetic/scale.h"
#include "model/inventory.h"

#include <cstdlib>
#include <string_view>

namespace vemra {

namespace {

// Each entry ties a link name to the CaseSetup field it fills and to the scroll bar whose range
// limits it.
struct DioptreParameter {
    std::string_view name;
    std::optional<ScrollUnits> CaseSetup::*member;
    std::string_view bar;
    bool amplitude; // the amplitude bar counts from 0 D, the others from unit 30
};

// In the order the case is applied.
constexpr DioptreParameter DioptreParameters[] = {
    {"far", &CaseSetup::farPoint, "HScroll1", false},
    {"amplitude", &CaseSetup::amplitude, "HScroll6", true},
    {"near", &CaseSetup::nearPoint, "HScroll2", false},
    {"target", &CaseSetup::target, "HScroll3", false},
    {"distance-lens", &CaseSetup::distanceLens, "HScroll4", false},
    {"near-lens", &CaseSetup::nearLens, "HScroll5", false},
};

// A count of bytes, not characters.
constexpr std::size_t LongestValueShown = 24;

// A value as the notice quotes it: long ones shortened.
std::string quoted(std::string_view name, std::string_view value) {
    std::string shown(value.substr(0, LongestValueShown));
    // The cut is made in bytes. Trailing UTF-8 continuation bytes (10xxxxxx) are dropped, then the
    // lead byte (11xxxxxx) before them, so the kept text never ends inside a multi-byte sequence
    // before the "…" is added.
    if (value.size() > LongestValueShown) {
        // Not in the middle of a UTF-8 sequence.
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) {
            shown.pop_back();
        }
        if (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0xC0) {
            shown.pop_back();
        }
        shown += "…";
    }
    return std::string(name) + "=" + shown;
}

// Quarter dioptres of a decimal number written as the command line takes it
// ("2", "-1.5", "+.25", "−0.75" with the typeset minus sign), counted
// exactly; none for anything else, off the quarter grid or absurdly long.
std::optional<int> quarterDioptres(std::string_view text) {
    bool negative = false;
    // U+2212 is three bytes in UTF-8, hence the prefix of three.
    if (text.starts_with("\xE2\x88\x92")) { // U+2212
        negative = true;
        text.remove_prefix(3);
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The split is at the first point, so a second point lands in the fraction and fails the digit
    // test. "", "-" and "." are refused, while ".25" and "2." pass. More than six whole digits are
    // refused, which keeps the times-four product well inside int.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction) ||
        whole.size() > 6) {
        return std::nullopt;
    }
    // Trailing zeros are stripped first, so "1.50" and "1.500" read as "1.5".
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    int quarters = 0;
    if (fraction == "25") {
        quarters = 1;
    } else if (fraction == "5") {
        quarters = 2;
    } else if (fraction == "75") {
        quarters = 3;
    } else if (!fraction.empty()) {
        return std::nullopt;
    }
    // atoi of an empty whole part gives 0. For "-1.5": 1 × 4 + 2 = 6, returned as -6.
    const int units = std::atoi(std::string(whole).c_str()) * UnitsPerDiopter + quarters;
    return negative ? -units : units;
}

// Quarter dioptres as a link writes them: "2", "-1.5", "0.25", "17.75".
std::string quartersText(int quarters) {
    // The magnitude is split into dioptres and a quarter index from 0 to 3, so -6 gives "-1.5" and
    // -1 gives "-0.25" rather than "-0" plus a fraction.
    const int size = quarters < 0 ? -quarters : quarters;
    std::string text(quarters < 0 ? "-" : "");
    text += std::to_string(size / UnitsPerDiopter);
    static constexpr std::string_view Fractions[] = {"", ".25", ".5", ".75"};
    text += Fractions[size % UnitsPerDiopter];
    return text;
}

// Formats every notice in the one language given at construction.
class Notices {
public:
    explicit Notices(Language language)
        : m_language(language) {}

    // The value of a parameter of the case cannot be used: the window opens
    // as it starts.
    std::string refused(std::string_view name, std::string_view value, int lowUnits, int highUnits,
                        bool amplitude) const {
        // The bar's unit limits are shown as dioptres. For any bar but the amplitude bar the
        // 30-unit offset comes off first, so a bar from 10 to 70 units reads "-5〜10".
        const int offset = amplitude ? 0 : UnitOffset;
        const std::string range = quartersText(lowUnits - offset) +
                                  std::string(translate(N_("〜"), m_language)) +
                                  quartersText(highUnits - offset);
        return translateFormat(N_("リンクの %s は使えないため、始めの画面で開きました。"),
                               quoted(name, value), m_language) +
               " " + translateFormat(N_("使える値：%s D（0.25 D 刻み）"), range, m_language);
    }
    std::string twice(std::string_view name) const {
        return translateFormat(N_("リンクに %s が二度あるため、始めの画面で開きました。"), name,
                               m_language);
    }
    std::string both() const {
        return std::string(
            translate(N_("リンクに amplitude と near の両方があるため、始めの画面で開きました。"
                         "使えるのはどちらか一つです。"),
                      m_language));
    }
    std::string unknown(std::string_view name, std::string_view value) const {
        return translateFormat(N_("リンクの %s はこの画面の項目ではないため、無視しました。"),
                               quoted(name, value), m_language);
    }
    std::string badLanguage(std::string_view value) const {
        return translateFormat(N_("リンクの %s は使えないため、無視しました。"),
                               quoted("lang", value), m_language) +
               " " + translateFormat(N_("使える値：%s"), "ja, en", m_language);
    }

private:
    Language m_language;
};

// A "%" is decoded only when two hex digits follow it; otherwise it is kept literally. "%2B2"
// gives "+2", while a bare "+" is left alone. Decoded bytes can be any value, including ones that
// are not valid UTF-8.
std::string percentDecoded(std::string_view text) {
    const auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
            hex(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace

// Splitting at "&" and "=" happens before decoding, so an encoded "&" or "=" inside a value
// survives. Empty pieces ("a=1&&b=2") are skipped, and a piece without "=" gets an empty value.
LinkParameters parseLinkQuery(std::string_view query) {
    if (query.starts_with('?')) {
        query.remove_prefix(1);
    }
    LinkParameters parameters;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view piece = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (piece.empty()) {
            continue;
        }
        const std::size_t equals = piece.find('=');
        parameters.emplace_back(percentDecoded(piece.substr(0, equals)),
                                equals == std::string_view::npos
                                    ? std::string()
                                    : percentDecoded(piece.substr(equals + 1)));
    }
    return parameters;
}

CaseLink readCaseLink(const LinkParameters& parameters, Language language) {
    const Notices notices(language);
    CaseLink link;
    CaseSetup setup;
    std::optional<std::string> refusal;
    // Only the first refusal is kept; later problems that would refuse the link add nothing.
    auto refuse = [&](std::string text) {
        if (!refusal) {
            refusal = std::move(text);
        }
    };
    // The views point into `parameters`, which outlives the loop. The repeat check runs before
    // every other test, so a repeated `lang`, `practice` or unknown name also refuses the link.
    std::vector<std::string_view> seen;
    for (const auto& [name, value] : parameters) {
        bool twice = false;
        for (std::string_view earlier : seen) {
            twice = twice || earlier == name;
        }
        seen.push_back(name);
        if (twice) {
            refuse(notices.twice(name));
            continue;
        }
        if (name == "practice") {
            continue; // opens the practice panel beside the window; not a setting of it
        }
        if (name == "lang") {
            if (const std::optional<Language> wanted = languageFromCode(value); wanted) {
                link.language = wanted;
            } else {
                link.notices.push_back(notices.badLanguage(value));
            }
            continue;
        }
        const DioptreParameter* parameter = nullptr;
        for (const DioptreParameter& candidate : DioptreParameters) {
            if (candidate.name == name) {
                parameter = &candidate;
            }
        }
        if (parameter == nullptr) {
            link.notices.push_back(notices.unknown(name, value));
            continue;
        }
        const ScrollBarRange bar = scrollBarRange(parameter->bar);
        const std::optional<int> quarters = quarterDioptres(value);
        // A value that did not parse still yields a number here, but it is refused on the next
        // line. For far=2 the units are 2 × 4 + 30 = 38.
        const int units = quarters.value_or(0) + (parameter->amplitude ? 0 : UnitOffset);
        if (!quarters || units < bar.min || units > bar.max) {
            refuse(notices.refused(name, value, bar.min, bar.max, parameter->amplitude));
            continue;
        }
        setup.*parameter->member = static_cast<ScrollUnits>(units);
    }

    // The eye as a whole, as the command line checks it.
    if (!refusal) {
        // Without `far`, the far point is taken as where its bar starts.
        const int farUnits = setup.farPoint.value_or(scrollBarRange("HScroll1").start);
        const int nearMax = scrollBarRange("HScroll2").max;
        // Only the raw text of the parameter is needed for the notice; repeats were already
        // refused, so at most one value matches.
        const auto valueOf = [&](std::string_view wanted) {
            std::string found;
            for (const auto& [name, value] : parameters) {
                if (name == wanted) {
                    found = value;
                }
            }
            return found;
        };
        // These checks run only after every value has passed on its own. Example: far at 38 units
        // with a near-point bar maximum of 70 allows an amplitude of up to 32 units, 8 D.
        if (setup.amplitude && setup.nearPoint) {
            refuse(notices.both());
        } else if (setup.nearPoint && *setup.nearPoint < farUnits) {
            refuse(notices.refused("near", valueOf("near"), farUnits, nearMax, false));
        } else if (setup.amplitude && farUnits + *setup.amplitude > nearMax) {
            refuse(notices.refused("amplitude", valueOf("amplitude"), 0, nearMax - farUnits, true));
        }
    }
    if (refusal) {
        // The refusal goes before any notices about ignored parameters, and the setup stays empty,
        // so nothing of the case is applied.
        link.notices.insert(link.notices.begin(), *refusal);
    } else {
        link.setup = setup;
    }
    return link;
}

std::string linkDioptres(ScrollUnits units, bool amplitude) {
    // This is the inverse of reading a link value: 38 units on a bar other than the amplitude bar
    // give (38 − 30) / 4 = 2, written "2".
    return quartersText(static_cast<int>(units) - (amplitude ? 0 : UnitOffset));
}

LinkParameters caseLinkOf(const Form& form) {
    LinkParameters parameters;
    // The eye has been set once its readouts have been written.
    if (!form.Text1.text().empty() || !form.Text2.text().empty() || !form.Text3.text().empty()) {
        parameters.emplace_back("far", linkDioptres(form.HScroll1.value(), false));
        parameters.emplace_back("amplitude", linkDioptres(form.HScroll6.value(), true));
    }
    if (!form.Text5.text().empty()) {
        parameters.emplace_back("target", linkDioptres(form.HScroll3.value(), false));
    }
    if (form.Shape4.visible()) {
        parameters.emplace_back("distance-lens", linkDioptres(form.HScroll4.value(), false));
    }
    if (form.Shape5.visible()) {
        parameters.emplace_back("near-lens", linkDioptres(form.HScroll5.value(), false));
    }
    return parameters;
}

std::string linkQuery(const LinkParameters& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        // Names and values are joined as they are, with no percent-encoding. The values
        // linkDioptres writes hold only digits, "-" and ".".
        query += (query.empty() ? "" : "&") + name + "=" + value;
    }
    return query;
}

} // namespace vemra
