// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The far-point, amplitude and near-point handlers on the model, without any display.
#include "arithmetic/readout.h"
#include "fake_ports.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace vemra {
namespace {

class EyeHandlersTest : public ::testing::Test {
protected:
    // Runs the far-point handler once for the value given, even when the bar already holds it.
    void setFarPoint(int units) {
        if (form.HScroll1.value() == units) {
            form.HScroll1.setValue(units == form.HScroll1.max ? units - 1 : units + 1);
        }
        form.HScroll1.setValue(units);
    }

    // What every far-point or amplitude change must leave behind.
    void expectConsistentEye() const {
        const int far = form.HScroll1.value();
        const int amplitude = form.HScroll6.value();
        const int nearPoint = form.HScroll2.value();
        EXPECT_EQ(nearPoint, far + amplitude);
        EXPECT_LE(nearPoint, form.HScroll2.max);
        EXPECT_GE(amplitude, 0);
        EXPECT_FLOAT_EQ(form.Shape1.left(), 5475.0f + 150.0f * (far - 30));
        EXPECT_FLOAT_EQ(form.Shape1.width(), 150.0f * amplitude + 15.0f);
        EXPECT_EQ(form.Text1.text(), DistanceText(UnitsToDiopters(far)).text);
        const Distance nearDistance = DistanceText(UnitsToDiopters(nearPoint));
        EXPECT_EQ(form.Text2.text(), nearDistance.text);
        EXPECT_EQ(form.Label7.visible(), nearDistance.side == Side::InFront);
        EXPECT_EQ(form.Label8.visible(), nearDistance.side == Side::Behind);
        EXPECT_EQ(form.Label18.visible(), nearDistance.side != Side::AtInfinity);
        EXPECT_EQ(form.Text3.text(), Fixed2(amplitude / 4.0));
    }

    Form form;
    FakeDesktop desktop;
    Interaction interaction{form, desktop, desktop, desktop};
};

// One far-point move from 30 to 42, with the near-point change nested inside
// it: every write, in order.
TEST_F(EyeHandlersTest, FarPointMoveWritesInOrderWithNestedNearPointChange) {
    form.startJournal();
    form.HScroll1.setValue(42);
    const std::vector<std::string> expected = {
        "HScroll1.Value=42",
        "Shape1.Visible=1",
        "Shape1.Left=7275",
        "Shape1.Width=1815",
        "Label14.Visible=1",
        "Label14.Left=6315",
        "Text1.Visible=1",
        "Label15.Visible=1",
        "Label16.Visible=0",
        "Text1.Text=33.3333333333333",
        "Label17.Visible=1",
        "Text3.Visible=1",
        "HScroll2.Value=54",
        // nested near-point change
        "Shape1.Left=7275",
        "Shape1.Width=1815",
        "Shape4.Width=1815",
        "Shape5.Width=1815",
        "Text2.Visible=1",
        "Label7.Visible=1",
        "Label8.Visible=0",
        "Text2.Text=16.6666666666667",
        "Label18.Visible=1",
        "Text3.Text=3.00",
        "Text4.Text=",
        "Text9.Text=2.50",
        "Text10.Text=0.50",
        // back in the far-point change
        "Text2.Visible=1",
        "Label7.Visible=1",
        "Label8.Visible=0",
        "Text2.Text=16.6666666666667",
        "Label18.Visible=1",
        "Text3.Text=3.00",
        "Label19.Caption=-3.00D 装用",
        "Label20.Caption=-1.00D 装用",
        "Label23.Caption=(ADD +2.00D)",
        "Text4.Text=",
        "Text9.Text=2.50",
        "Text10.Text=0.50",
    };
    EXPECT_EQ(form.takeJournal(), expected);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(EyeHandlersTest, AmplitudeMoveRunsNearPointChangeOnceAndEnds) {
    form.startJournal();
    form.HScroll6.setValue(16);
    const std::vector<std::string> expected = {
        "HScroll6.Value=16",
        "Text3.Visible=1",
        "Text3.Text=4.00",
        "HScroll2.Value=46",
        // nested near-point change: the bar still from the old amplitude
        "Shape1.Left=5475",
        "Shape1.Width=2415",
        "Shape4.Width=2415",
        "Shape5.Width=2415",
        "Text2.Visible=1",
        "Label7.Visible=1",
        "Label8.Visible=0",
        "Text2.Text=25",
        "Label18.Visible=1",
        "Text3.Text=4.00",
        "Text4.Text=2.50",
        "Text9.Text=2.50",
        "Text10.Text=0.50",
        // back in the amplitude change
        "Shape1.Left=5475",
        "Shape1.Width=2415",
        "Shape4.Width=2415",
        "Shape5.Width=2415",
        "Label7.Visible=1",
        "Label8.Visible=0",
        "Text2.Text=25",
        "Label18.Visible=1",
    };
    EXPECT_EQ(form.takeJournal(), expected);
}

TEST_F(EyeHandlersTest, NearPointMoveSetsAmplitudeThroughNestedAmplitudeChange) {
    setFarPoint(30);
    form.startJournal();
    form.HScroll2.setValue(50);
    const std::vector<std::string> journal = form.takeJournal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "HScroll2.Value=50");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "HScroll6.Value=20"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "HScroll2.Value=50"), 1);
    EXPECT_EQ(form.HScroll6.value(), 20);
    EXPECT_EQ(form.Text3.text(), "5.00");
    EXPECT_FLOAT_EQ(form.Shape1.width(), 3015.0f);
    EXPECT_TRUE(desktop.messages.empty());
}

struct FarPointCase {
    int units;
    std::string text;
    bool inFront;
    bool behind;
    bool unit;
};

class FarPointSideTest : public EyeHandlersTest,
                         public ::testing::WithParamInterface<FarPointCase> {};

TEST_P(FarPointSideTest, ShowsDistanceAndSide) {
    const auto& c = GetParam();
    setFarPoint(c.units);
    EXPECT_EQ(form.Text1.text(), c.text);
    EXPECT_EQ(form.Label15.visible(), c.inFront);
    EXPECT_EQ(form.Label16.visible(), c.behind);
    EXPECT_EQ(form.Label17.visible(), c.unit);
    EXPECT_TRUE(form.Shape1.visible());
    EXPECT_TRUE(form.Label14.visible());
    EXPECT_FLOAT_EQ(form.Label14.left(), form.Shape1.left() - 960.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, FarPointSideTest,
                         ::testing::Values(FarPointCase{30, "∽", false, false, false},
                                           FarPointCase{26, "100", false, true, true},
                                           FarPointCase{42, "33.3333333333333", true, false, true},
                                           FarPointCase{0, "13.3333333333333", false, true, true},
                                           FarPointCase{78, "8.33333333333333", true, false,
                                                        true}));

// A far-point move whose near point the near-point bar already holds: the
// bar's own change does not run, yet the near-point display must still show
// the new near point on its side of the eye, and Text3 the amplitude.
struct UnmovedNearPointCase {
    const char* what;
    std::vector<std::pair<char, int>> before; // 'F' far point, 'N' near point, 'C' clear
    int far;                                  // the last move, onto the near point held
    std::string nearText;
    bool inFront;
    bool behind;
    bool unit;
};

std::ostream& operator<<(std::ostream& out, const UnmovedNearPointCase& c) {
    return out << c.what;
}

class UnmovedNearPointTest : public EyeHandlersTest,
                             public ::testing::WithParamInterface<UnmovedNearPointCase> {};

TEST_P(UnmovedNearPointTest, FarPointMoveShowsNearPointWhole) {
    const auto& c = GetParam();
    for (auto [what, value] : c.before) {
        if (what == 'F') {
            setFarPoint(value);
        } else if (what == 'N') {
            form.HScroll2.setValue(value);
        } else {
            form.CLEAR.click();
        }
    }
    const int held = form.HScroll2.value();
    ASSERT_EQ(c.far + form.HScroll6.value(), held) << "the last move must land on the held value";

    form.startJournal();
    form.HScroll1.setValue(c.far);
    const auto journal = form.takeJournal();

    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& entry) { return entry.starts_with("HScroll"); }),
              1)
        << "only the far-point bar itself changes";
    EXPECT_EQ(form.HScroll2.value(), held);
    EXPECT_TRUE(form.Text2.visible());
    EXPECT_EQ(form.Text2.text(), c.nearText);
    EXPECT_EQ(form.Label7.visible(), c.inFront);
    EXPECT_EQ(form.Label8.visible(), c.behind);
    EXPECT_EQ(form.Label18.visible(), c.unit);
    EXPECT_TRUE(form.Text3.visible());
    EXPECT_EQ(form.Text3.text(), "3.00");
    expectConsistentEye();
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UnmovedNearPointTest,
    ::testing::Values(
        // Near point 20 refused below the far point 21; far point 8 puts it
        // there: 40 cm behind the eye.
        UnmovedNearPointCase{"refused_near_point_then_far_point_onto_it",
                             {{'F', 21}, {'N', 20}},
                             8,
                             "40",
                             false,
                             true,
                             true},
        // Nothing moved since start: far 38 + amplitude 12 is the near-point bar's 50.
        UnmovedNearPointCase{"first_far_point_move_after_start", {}, 38, "20", true, false, true},
        // A refused near point at infinity, the screen cleared, then the far point onto it.
        UnmovedNearPointCase{"cleared_then_far_point_onto_infinity",
                             {{'F', 31}, {'N', 30}, {'C', 0}},
                             18,
                             "∽",
                             false,
                             false,
                             false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EyeHandlersTest, ZeroAmplitudeGivesNarrowestBar) {
    setFarPoint(40);
    form.HScroll6.setValue(0);
    EXPECT_EQ(form.Text3.text(), "0.00");
    EXPECT_EQ(form.HScroll2.value(), form.HScroll1.value());
    EXPECT_FLOAT_EQ(form.Shape1.width(), 15.0f);
    expectConsistentEye();
}

TEST_F(EyeHandlersTest, NearPointAtFarPointIsAccepted) {
    setFarPoint(36);
    form.HScroll2.setValue(36);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(form.HScroll6.value(), 0);
    EXPECT_EQ(form.Text3.text(), "0.00");
}

TEST_F(EyeHandlersTest, NearPointBelowFarPointShowsMessageOnceAndChangesNoScrollBar) {
    setFarPoint(36);
    form.Text2.setVisible(false);
    const int amplitude = form.HScroll6.value();
    form.startJournal();
    form.HScroll2.setValue(35);
    const auto journal = form.takeJournal();

    EXPECT_EQ(desktop.messages, std::vector<std::string>{"調節域がありません"});
    EXPECT_EQ(form.HScroll6.value(), amplitude);
    EXPECT_EQ(form.HScroll2.value(), 35);
    EXPECT_EQ(form.HScroll1.value(), 36);
    EXPECT_TRUE(form.Text2.visible());
    // The bar is redrawn unchanged from far point and amplitude.
    EXPECT_FLOAT_EQ(form.Shape1.left(), 5475.0f + 150.0f * 6);
    EXPECT_FLOAT_EQ(form.Shape1.width(), 150.0f * amplitude + 15.0f);
    for (const auto& entry : journal) {
        EXPECT_EQ(entry.find("Text3."), std::string::npos) << entry;
        EXPECT_EQ(entry.find("Text4."), std::string::npos) << entry;
    }
}

TEST_F(EyeHandlersTest, HiddenNakedEyeBarStaysHiddenUntilFarPointMoves) {
    setFarPoint(34);
    form.Shape1.setVisible(false);
    form.HScroll6.setValue(form.HScroll6.value() + 1);
    EXPECT_FALSE(form.Shape1.visible());
    form.HScroll2.setValue(form.HScroll2.value() + 1);
    EXPECT_FALSE(form.Shape1.visible());
    form.HScroll1.setValue(35);
    EXPECT_TRUE(form.Shape1.visible());
}

TEST_F(EyeHandlersTest, RequiredAccommodationForTargetWithinRange) {
    setFarPoint(30); // far point at infinity, amplitude 3 D, target at its start value of 2 D
    EXPECT_EQ(form.Text4.text(), "2.00");
}

TEST_F(EyeHandlersTest, SameValueRunsNothing) {
    form.startJournal();
    form.HScroll1.setValue(form.HScroll1.value());
    form.HScroll6.setValue(form.HScroll6.value());
    form.HScroll2.setValue(form.HScroll2.value());
    EXPECT_TRUE(form.takeJournal().empty());
}

// The near point can go no further than +17.50 D (100 units). A far point or
// amplitude that would take it further stops at the last value that fits,
// with a notice; the other of the two is never changed, so nothing the user
// set is lost.
struct OverflowCase {
    const char* what;
    std::vector<std::pair<char, int>> moves; // 'F' far point, 'A' amplitude, 'N' near point
    int far;
    int amplitude;
    int notices; // how many moves were stopped short
};

class OverflowTest : public EyeHandlersTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(OverflowTest, NearPointStopsAtItsMaximum) {
    int notices = 0;
    for (auto [bar, value] : GetParam().moves) {
        auto& scrollBar = bar == 'F' ? form.HScroll1 : bar == 'A' ? form.HScroll6 : form.HScroll2;
        scrollBar.setValue(value);
        if (bar != 'N') {
            expectConsistentEye();
        }
        const std::string notice = form.takeNotice();
        if (!notice.empty()) {
            ++notices;
            EXPECT_EQ(notice, "近点が眼前 5.7 cm（+17.50 D）より近くなるため、ここで止めました");
        }
    }
    EXPECT_EQ(form.HScroll1.value(), GetParam().far);
    EXPECT_EQ(form.HScroll6.value(), GetParam().amplitude);
    EXPECT_EQ(form.HScroll2.value(), GetParam().far + GetParam().amplitude);
    EXPECT_EQ(notices, GetParam().notices);
    EXPECT_TRUE(desktop.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, OverflowTest,
    ::testing::Values(
        OverflowCase{"amplitude too large", {{'F', 40}, {'A', 100}}, 40, 60, 1},
        OverflowCase{"amplitude End with far point at infinity",
                     {{'F', 31}, {'F', 30}, {'A', 100}},
                     30,
                     70,
                     1},
        OverflowCase{"far point would push near point past the end",
                     {{'F', 31}, {'A', 60}, {'F', 78}},
                     40,
                     60,
                     1},
        OverflowCase{"near point already at the end", {{'F', 50}, {'A', 50}, {'F', 60}}, 50, 50, 1},
        OverflowCase{"near point dragged to the end, then far point",
                     {{'F', 40}, {'N', 100}, {'F', 41}},
                     40,
                     60,
                     1},
        OverflowCase{"exactly at the end", {{'F', 50}, {'A', 50}}, 50, 50, 0},
        // A ten-year-old's 14 D with 4 D of myopia, and 17.25 D at infinity:
        // the amplitude survives a far point pushed out and brought back.
        OverflowCase{"amplitude survives a far point move and back",
                     {{'F', 31}, {'F', 30}, {'A', 69}, {'F', 62}, {'F', 30}},
                     30,
                     69,
                     1},
        OverflowCase{"myopic child", {{'F', 46}, {'A', 56}, {'F', 54}, {'F', 46}}, 46, 54, 2},
        OverflowCase{
            "far point back down after a stop", {{'F', 78}, {'A', 100}, {'F', 30}}, 30, 22, 1}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST_F(EyeHandlersTest, EveryFarPointAndAmplitudeKeepsTheEyeConsistent) {
    for (int amplitude : {0, 1, 22, 50, 70, 99, 100}) {
        for (int far = 0; far <= 78; ++far) {
            setFarPoint(far);
            expectConsistentEye();
            form.HScroll6.setValue(amplitude);
            expectConsistentEye();
            ASSERT_FALSE(HasFailure()) << "far " << far << ", amplitude " << amplitude;
        }
    }
    EXPECT_TRUE(desktop.messages.empty());
}

} // namespace
} // namespace vemra
