// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken_readings.h"

#include "arithmetic/readout.h"

#include <cmath>
#include <optional>

namespace vemra {

namespace {

constexpr std::string_view Infinity = "∽";
// A true minus sign: screen readers say "minus", where a hyphen may be skipped.
constexpr std::string_view MinusSign = "\u2212";

// The centimetres a readout shows, as a number ("33.3333333333333"); none
// for anything else. Read by hand: the process locale must not matter.
std::optional<double> Centimetres(std::string_view text) {
    double value = 0;
    double scale = 0; // 0 before the decimal point
    bool digits = false;
    for (const char c : text) {
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                scale /= 10;
                value += (c - '0') * scale;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// A distance readout: its text box and the labels that say its side.
struct DistanceReadout {
    const TextBox& box;
    const Label* inFront;
    const Label* behind;
};

std::optional<DistanceReadout> DistanceReadoutOf(const Form& form, const TextBox& box) {
    if (&box == &form.Text1) {
        return DistanceReadout{box, &form.Label15, &form.Label16};
    }
    if (&box == &form.Text2) {
        return DistanceReadout{box, &form.Label7, &form.Label8};
    }
    if (&box == &form.Text5) {
        return DistanceReadout{box, &form.Label9, nullptr}; // never behind the eye
    }
    return std::nullopt;
}

std::string Joined(const std::string& name, const std::string& value, Language language) {
    return name + std::string(translate(N_("："), language)) + value;
}

} // namespace

// A vergence as spoken, with its sign: "+2.00 D", "−1.00 D", "0.00 D".
std::string SpokenDiopters(double diopters) {
    std::string text = SignedFixed2(diopters);
    if (!text.empty() && text.front() == '-') {
        text.replace(0, 1, MinusSign);
    }
    return text + " D";
}

// A distance with the side of the eye it lies on.
std::string SpokenDistance(const std::string& centimetres, Side side, Language language) {
    switch (side) {
    case Side::InFront:
        return translateFormat(N_("眼前 %s cm"), centimetres, language);
    case Side::Behind:
        return translateFormat(N_("眼後 %s cm"), centimetres, language);
    case Side::AtInfinity:
        break;
    }
    return std::string(translate(N_("∽（無限遠）"), language));
}

std::string ScrollValueText(const Form& form, const ScrollBar& bar) {
    if (&bar == &form.HScroll6) {
        return Fixed2(AmplitudeUnitsToDiopters(bar.value())) + " D"; // never signed
    }
    const double diopters = UnitsToDiopters(bar.value());
    const Distance distance = DistanceText(diopters);
    return SpokenDiopters(diopters) + std::string(translate(N_("、"), form.language())) +
           SpokenDistance(distance.text, distance.side, form.language());
}

std::string ReadoutValueText(const Form& form, const TextBox& box) {
    const std::string& text = box.text();
    if (text.empty()) {
        return {};
    }
    if (const auto readout = DistanceReadoutOf(form, box)) {
        if (text == Infinity) {
            return SpokenDistance(text, Side::AtInfinity, form.language());
        }
        const Side side = readout->behind != nullptr && readout->behind->visible() ? Side::Behind
                          : readout->inFront->visible()                            ? Side::InFront
                                                        : Side::AtInfinity;
        std::string spoken = SpokenDistance(text, side, form.language());
        if (const auto cm = Centimetres(text); cm && side != Side::AtInfinity) {
            // The vergence of the distance shown, to the quarter dioptre the bars step in.
            const double diopters = std::round(400.0 / *cm) / 4.0;
            spoken += translateFormat(N_("（%s）"),
                                      SpokenDiopters(side == Side::Behind ? -diopters : diopters),
                                      form.language());
        }
        return spoken;
    }
    return text + " D";
}

namespace {

// What the announcement names: each readout, and the captions of the lens
// powers and the addition drawn beside the spectacles' bars.
struct Announced {
    std::string_view widget;
    std::string_view name; // Japanese; empty for a caption that names itself
};

constexpr Announced AnnouncedReadouts[] = {
    {"Text1", N_("遠点")},
    {"Text2", N_("近点")},
    {"Text3", N_("調節力")},
    {"Text5", N_("明視位置")},
    {"Text4", N_("必要調節力 裸眼")},
    {"Text9", N_("必要調節力 遠用眼鏡")},
    {"Text10", N_("必要調節力 近用眼鏡")},
};

constexpr Announced AnnouncedCaptions[] = {
    {"Label19", N_("遠用眼鏡")},
    {"Label20", N_("近用眼鏡")},
    {"Label23", ""},
};

} // namespace

GestureAnnouncer::GestureAnnouncer(const Form& form)
    : m_form(form)
    , m_said(snapshot()) {}

// What each announced widget says now, in the order of the tables above; a
// hidden one says nothing.
std::vector<std::string> GestureAnnouncer::snapshot() const {
    std::vector<std::string> now;
    for (const auto& readout : AnnouncedReadouts) {
        const auto& box = m_form.get<TextBox>(readout.widget);
        now.push_back(box.visible() ? ReadoutValueText(m_form, box) : std::string());
    }
    for (const auto& caption : AnnouncedCaptions) {
        const auto& label = m_form.get<Label>(caption.widget);
        now.push_back(label.visible() ? label.caption() : std::string());
    }
    return now;
}

std::string GestureAnnouncer::announce(std::string_view notice) {
    const Language language = m_form.language();
    std::vector<std::string> now = snapshot();
    std::vector<std::string> items;
    std::size_t i = 0;
    for (const auto& readout : AnnouncedReadouts) {
        const auto& box = m_form.get<TextBox>(readout.widget);
        if (now[i] != m_said[i] && box.visible()) {
            const std::string name(translate(readout.name, language));
            // A readout left blank: the target lies outside that clear range.
            items.push_back(
                Joined(name, now[i].empty() ? std::string(translate(N_("空欄"), language)) : now[i],
                       language));
        }
        ++i;
    }
    for (const auto& caption : AnnouncedCaptions) {
        if (now[i] != m_said[i] && !now[i].empty()) {
            items.push_back(
                caption.name.empty()
                    ? now[i]
                    : Joined(std::string(translate(caption.name, language)), now[i], language));
        }
        ++i;
    }
    if (!notice.empty()) {
        items.emplace_back(notice);
    }
    m_said = std::move(now);

    std::string text;
    const std::string_view separator = translate(N_("。"), language);
    for (const std::string& item : items) {
        if (!text.empty()) {
            text += separator;
        }
        text += item;
    }
    return text;
}

void GestureAnnouncer::resync() {
    m_said = snapshot();
}

} // namespace vemra
