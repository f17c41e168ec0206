// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is given: the scroll bars' value texts, the readouts'
// values with their side, and one announcement per gesture, in both languages.
#include "fake_ports.h"
#include "interaction/interaction.h"
#include "interaction/spoken_readings.h"
#include "model/form.h"

#include <gtest/gtest.h>

#include <string>

namespace vemra {
namespace {

class SpokenReadingsTest : public ::testing::TestWithParam<Language> {
protected:
    bool english() const { return GetParam() == Language::English; }
    std::string in(const char* japanese, const char* english) const {
        return this->english() ? english : japanese;
    }

    Form form{GetParam()};
    FakeDesktop desktop;
    Interaction interaction{form, desktop, desktop, desktop};
};

// The far point as its bar and its readout say it, for points behind the
// eye, in front of it and at infinity.
TEST_P(SpokenReadingsTest, FarPointCarriesDioptresCentimetresAndSide) {
    struct Case {
        int units;
        const char* barJa;
        const char* barEn;
        const char* readoutJa;
        const char* readoutEn;
    };
    const Case cases[] = {
        {26, "−1.00 D、眼後 100 cm", "−1.00 D, 100 cm behind the eye", "眼後 100 cm（−1.00 D）",
         "100 cm behind the eye (−1.00 D)"},
        {38, "+2.00 D、眼前 50 cm", "+2.00 D, 50 cm in front of the eye", "眼前 50 cm（+2.00 D）",
         "50 cm in front of the eye (+2.00 D)"},
        {29, "−0.25 D、眼後 400 cm", "−0.25 D, 400 cm behind the eye", "眼後 400 cm（−0.25 D）",
         "400 cm behind the eye (−0.25 D)"},
        {41, "+2.75 D、眼前 36.3636363636364 cm",
         "+2.75 D, 36.3636363636364 cm in front of the eye", "眼前 36.3636363636364 cm（+2.75 D）",
         "36.3636363636364 cm in front of the eye (+2.75 D)"},
        {30, "0.00 D、∽（無限遠）", "0.00 D, ∽ (infinity)", "∽（無限遠）", "∽ (infinity)"},
    };
    for (const Case& c : cases) {
        form.HScroll1.setValue(c.units == 30 ? 31 : 30);
        form.HScroll1.setValue(c.units);
        EXPECT_EQ(ScrollValueText(form, form.HScroll1), in(c.barJa, c.barEn)) << c.units;
        EXPECT_EQ(ReadoutValueText(form, form.Text1), in(c.readoutJa, c.readoutEn)) << c.units;
    }
}

TEST_P(SpokenReadingsTest, AmplitudeAndAccommodationCarryTheirUnit) {
    EXPECT_EQ(ScrollValueText(form, form.HScroll6), "3.00 D");
    form.HScroll6.setValue(0);
    EXPECT_EQ(ScrollValueText(form, form.HScroll6), "0.00 D");
    EXPECT_EQ(ReadoutValueText(form, form.Text3), "0.00 D");
    form.HScroll6.setValue(8);
    form.HScroll3.setValue(34); // target at +1 D, within 0 … +2 D
    EXPECT_EQ(ReadoutValueText(form, form.Text4), "1.00 D");
    EXPECT_EQ(ReadoutValueText(form, form.Text5),
              in("眼前 100 cm（+1.00 D）", "100 cm in front of the eye (+1.00 D)"));
}

// One announcement for one gesture, naming each readout that changed, and
// nothing for a gesture that changed nothing.
TEST_P(SpokenReadingsTest, OneAnnouncementNamesWhatChanged) {
    GestureAnnouncer announcer(form);
    form.HScroll1.setValue(26);
    EXPECT_EQ(announcer.announce(),
              in("遠点：眼後 100 cm（−1.00 D）。近点：眼前 50 cm（+2.00 D）。調節力：3.00 D",
                 "Far point: 100 cm behind the eye (−1.00 D); Near point: 50 cm in front of the "
                 "eye (+2.00 D); Amplitude: 3.00 D"));
    EXPECT_EQ(announcer.announce(), "");

    form.HScroll6.setValue(16);
    EXPECT_EQ(announcer.announce(), in("近点：眼前 33.3333333333333 cm（+3.00 D）。調節力：4.00 D",
                                       "Near point: 33.3333333333333 cm in front of the eye "
                                       "(+3.00 D); Amplitude: 4.00 D"));
}

// A far point stopped at the end of the near-point bar says why, in the
// same announcement.
TEST_P(SpokenReadingsTest, StoppedFarPointAnnouncesTheNotice) {
    form.HScroll6.setValue(69);
    GestureAnnouncer announcer(form);
    form.HScroll1.setValue(62);
    const std::string notice = form.takeNotice();
    EXPECT_EQ(notice, in("近点が眼前 5.7 cm（+17.50 D）より近くなるため、ここで止めました",
                         "Stopped here: the near point would be nearer than 5.7 cm (+17.50 D)"));
    const std::string said = announcer.announce(notice);
    EXPECT_NE(said.find(in("遠点：眼前 400 cm（+0.25 D）", "Far point: 400 cm in front of the eye "
                                                           "(+0.25 D)")),
              std::string::npos)
        << said;
    EXPECT_EQ(said.substr(said.size() - notice.size()), notice);
    EXPECT_EQ(form.HScroll6.value(), 69);
}

INSTANTIATE_TEST_SUITE_P(Languages, SpokenReadingsTest,
                         ::testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) {
                             return info.param == Language::Japanese ? "Japanese" : "English";
                         });

} // namespace
} // namespace vemra
