// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The target, the two pairs of spectacles and the window buttons on the model,
// without any display.
#include "fake_ports.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vemra {
namespace {

// Fixture with one form whose handlers are wired to a fake desktop. gtest builds a fresh fixture
// for each test, so every test starts from the form's start-up values.
class HandlersTest : public ::testing::Test {
protected:
    // Runs a scroll bar's handler for the value given, even when the bar already holds it.
    static void move(ScrollBar& bar, int units) {
        // Setting a bar to the value it already holds would not count as a change. So the bar
        // first steps one unit away, and the final setValue becomes a real change. At max it steps
        // down, so the temporary value stays inside the range.
        if (bar.value() == units) {
            bar.setValue(units == bar.max ? units - 1 : units + 1);
        }
        bar.setValue(units);
    }

    // Visibility of every widget and the captions of the spectacle buttons.
    std::map<std::string, std::string> snapshot() const {
        // Keys are widget names plus the two caption keys. Two equal maps therefore mean the same
        // visibility for every widget and the same spectacle captions. Positions and readout texts
        // are not compared.
        std::map<std::string, std::string> state;
        for (const auto& widget : form.widgets()) {
            state[widget->name()] = widget->visible() ? "shown" : "hidden";
        }
        state["Command2.Caption"] = form.Command2.caption();
        state["Command3.Caption"] = form.Command3.caption();
        return state;
    }

    // Declared before interaction, because members are built in declaration order and the
    // Interaction is constructed from this form.
    Form form;
    FakeDesktop desktop;
    // The same fake desktop serves as all three ports. Prints, end requests and messages all land
    // in one object that tests can inspect.
    Interaction interaction{form, desktop, desktop, desktop};
};

// --- Target -------------------------------------------------------------------

struct TargetCase {
    // Value given to the target bar HScroll3.
    int units;
    // Expected x of the vertical target line. The cases fit 5475 twips at 30 units plus 150 twips
    // per unit: 38 gives 5475 + 8 × 150 = 6675, and 78 gives 12675.
    float lineX;
    // Expected Text5 readout. The cases fit 100 divided by a quarter dioptre per unit above 30: 38
    // is 2 D and gives 50, and 31 gives 400. At 30 the infinity sign shows instead.
    std::string distance;
    // Whether Label9 and Label13 show. Only the case at 30 units, where the infinity sign is
    // shown, expects them hidden.
    bool sideAndUnitShown;
};

class TargetLineTest : public HandlersTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetLineTest, PlacesLineAndShowsDistance) {
    const auto& c = GetParam();
    // Uses move rather than setValue, so the handler also runs for 38, the bar's start value.
    move(form.HScroll3, c.units);
    EXPECT_FLOAT_EQ(form.Line6.x1(), c.lineX);
    EXPECT_FLOAT_EQ(form.Line6.x2(), c.lineX);
    EXPECT_TRUE(form.Line6.visible());
    EXPECT_TRUE(form.Text5.visible());
    EXPECT_EQ(form.Text5.text(), c.distance);
    EXPECT_EQ(form.Label9.visible(), c.sideAndUnitShown);
    EXPECT_EQ(form.Label13.visible(), c.sideAndUnitShown);
    EXPECT_TRUE(form.Label10[1].visible());
    EXPECT_TRUE(form.Label11[1].visible());
    EXPECT_TRUE(form.Text4.visible());
    // The line keeps its height through the scale and all three range bars.
    EXPECT_FLOAT_EQ(form.Line6.y1, 3975.0f);
    EXPECT_FLOAT_EQ(form.Line6.y2, 7875.0f);
}

INSTANTIATE_TEST_SUITE_P(Targets, TargetLineTest,
                         ::testing::Values(TargetCase{30, 5475, "∽", false},
                                           TargetCase{38, 6675, "50", true},
                                           TargetCase{31, 5625, "400", true},
                                           TargetCase{78, 12675, "8.33333333333333", true}));

// One naked-eye case: far point, amplitude and target in scroll units, plus the Text4 text
// expected.
struct RequiredCase {
    const char* what;
    int far;
    int amplitude;
    int target;
    // An empty string means no readout at all.
    std::string required;
};

class RequiredAccommodationTest : public HandlersTest,
                                  public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredAccommodationTest, NakedEyeReadout) {
    const auto& c = GetParam();
    // Far point and amplitude are set before the target, so the near point they move is in place
    // when the target handler reads it.
    move(form.HScroll1, c.far);
    move(form.HScroll6, c.amplitude);
    move(form.HScroll3, c.target);
    EXPECT_EQ(form.Text4.text(), c.required);
    EXPECT_TRUE(form.Label10[1].visible());
    EXPECT_TRUE(form.Label11[1].visible());
}

// Worked case "inside": far 30 is 0 D, amplitude 20 units is 5 D, and target 34 is 1 D, so 1 D − 0
// D reads 1.00. For "at_near_point", 42 is 3 D, exactly 0 + 12 × 0.25; one unit more (43) lies
// past the near point and the readout empties. A target below the far point also empties it.
INSTANTIATE_TEST_SUITE_P(Ranges, RequiredAccommodationTest,
                         ::testing::Values(RequiredCase{"inside", 30, 20, 34, "1.00"},
                                           RequiredCase{"at_far_point", 34, 8, 34, "0.00"},
                                           RequiredCase{"at_near_point", 30, 12, 42, "3.00"},
                                           RequiredCase{"beyond_near_point", 30, 12, 43, ""},
                                           RequiredCase{"nearer_to_infinity_than_far_point", 34, 8,
                                                        33, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

// The target handler reads HScroll2 rather than adding far point and amplitude. 3.5 D lies past
// the 3 D sum but inside HScroll2's 5 D, so 3.50 shows.
TEST_F(HandlersTest, FirstTargetMoveTakesNearPointFromItsOwnScrollBar) {
    // At start the near-point bar reads 5 D while far point plus amplitude is 3 D.
    form.HScroll3.setValue(44); // 3.5 D
    EXPECT_EQ(form.Text4.text(), "3.50");
}

TEST_F(HandlersTest, TargetThroughDistanceSpectacles) {
    form.Command2.click(); // bar at 0 D, 3 D wide as at start
    // Through the 0 D pair, target 38 (2 D) reads 2.00. Target 43 is 3.25 D, past the 3 D width,
    // so Text9 stays shown but empties.
    move(form.HScroll3, 38);
    EXPECT_EQ(form.Text9.text(), "2.00");
    move(form.HScroll3, 43);
    EXPECT_EQ(form.Text9.text(), "");
    EXPECT_TRUE(form.Text9.visible());
    EXPECT_FALSE(form.Text10.visible()); // written, but shown only with the near pair on
}

// --- Spectacles ---------------------------------------------------------------

TEST_F(HandlersTest, DistanceSpectaclesBeforeAnyMoveUseStartPositions) {
    // Shape4 lands at 5475, the 0 D place. Its power is the spectacle bar minus the naked-eye far
    // point, which stands at +1 D on start (6075 twips is four units right of 5475): 0 − 1 gives
    // −1.00D.
    form.Command2.click();
    EXPECT_TRUE(form.Shape4.visible());
    EXPECT_FLOAT_EQ(form.Shape4.left(), 5475.0f);
    EXPECT_FLOAT_EQ(form.Shape4.width(), 1815.0f);
    EXPECT_EQ(form.Label19.caption(), "-1.00D 装用");
    // The power label sits 2040 twips left of its bar.
    EXPECT_FLOAT_EQ(form.Label19.left(), 5475.0f - 2040.0f);
    EXPECT_TRUE(form.HScroll4.visible());
    EXPECT_TRUE(form.Text9.visible());
    EXPECT_TRUE(form.Label21.visible());
    EXPECT_EQ(form.Text9.text(), "2.50"); // target line at its start place, +2.5 D
    EXPECT_EQ(form.Command2.caption(), "　遠用眼鏡　はずす");
}

TEST_F(HandlersTest, NearSpectaclesBeforeAnyMoveStandAtStartPosition) {
    // Near-pair power is 2 − 1 = +1 D against the +1 D naked-eye start. ADD is the near bar minus
    // the distance bar at 0 D. Both labels sit 2300 twips left of the bar.
    form.Command3.click();
    EXPECT_FLOAT_EQ(form.Shape5.left(), 6675.0f); // +2 D, not the +1 D its scroll bar reads
    EXPECT_EQ(form.Label20.caption(), "+1.00D 装用");
    EXPECT_EQ(form.Label23.caption(), "(ADD +2.00D)");
    EXPECT_FLOAT_EQ(form.Label20.left(), 6675.0f - 2300.0f);
    EXPECT_FLOAT_EQ(form.Label23.left(), 6675.0f - 2300.0f);
    EXPECT_EQ(form.Command3.caption(), "　近用眼鏡　はずす");
}

TEST_F(HandlersTest, DistanceLensMovedUnderFarPointOfPlusTwo) {
    // 38 is eight units, 2 D, so Shape1 moves to 5475 + 8 × 150.
    move(form.HScroll1, 38); // naked-eye bar from +2 D
    ASSERT_FLOAT_EQ(form.Shape1.left(), 6675.0f);
    form.Command2.click();
    // The bar at 0 D under a +2 D far point gives 0 − 2 = −2.00D. Its label stands at 5475 − 2040
    // = 3435.
    move(form.HScroll4, 30);
    EXPECT_FLOAT_EQ(form.Shape4.left(), 5475.0f);
    EXPECT_EQ(form.Label19.caption(), "-2.00D 装用");
    EXPECT_FLOAT_EQ(form.Label19.left(), 3435.0f);
    move(form.HScroll4, 38); // exactly over the naked-eye bar
    EXPECT_EQ(form.Label19.caption(), "0.00D 装用");
}

TEST_F(HandlersTest, AdditionFollowsBothBarsEvenWithDistancePairOff) {
    form.Command3.click();
    // ADD is HScroll5 minus HScroll4 in quarter dioptres, whether or not the distance pair is on.
    // 38 − 30 gives +2.00, 30 − 30 gives 0.00, and 28 − 30 = −2 units gives −0.50.
    move(form.HScroll5, 38);
    EXPECT_EQ(form.Label23.caption(), "(ADD +2.00D)"); // distance bar still at its start, 0 D
    move(form.HScroll5, 30);
    EXPECT_EQ(form.Label23.caption(), "(ADD 0.00D)");
    move(form.HScroll5, 28);
    EXPECT_EQ(form.Label23.caption(), "(ADD -0.50D)");
    EXPECT_FALSE(form.Shape4.visible());
}

TEST_F(HandlersTest, TakingDistancePairOffLeavesAddition) {
    // Both pairs go on, then the distance pair comes off. Every distance-pair widget must hide,
    // while the addition label stays.
    form.Command2.click();
    form.Command3.click();
    form.Command2.click();
    EXPECT_TRUE(form.Label23.visible());
    EXPECT_FALSE(form.Shape4.visible());
    EXPECT_FALSE(form.HScroll4.visible());
    EXPECT_FALSE(form.Label19.visible());
    EXPECT_FALSE(form.Text9.visible());
    EXPECT_FALSE(form.Label21.visible());
}

TEST_F(HandlersTest, ClickingASpectacleButtonTwiceRestoresEverything) {
    // A far point of 34 first moves the state off the defaults. Each button must then change the
    // snapshot on its first click and restore it exactly on its second.
    move(form.HScroll1, 34);
    for (Button* button : {&form.Command2, &form.Command3}) {
        const auto before = snapshot();
        button->click();
        EXPECT_NE(snapshot(), before) << button->name();
        button->click();
        EXPECT_EQ(snapshot(), before) << button->name();
    }
}

TEST_F(HandlersTest, SpectacleBarsTakeNakedEyeWidthAndFarPointRecomputesPowers) {
    // Bar width follows the amplitude at 150 twips per unit plus 15: 8 units give 1215 and 12
    // units give 1815. Moving the far point to 26 (−1 D) leaves the bars at 34 (6075) and 42
    // (7275). Powers become 1 − (−1) = +2 and 3 − (−1) = +4, and ADD stays 3 − 1 = +2.
    form.Command2.click();
    form.Command3.click();
    move(form.HScroll4, 34);
    move(form.HScroll5, 42);
    move(form.HScroll6, 8); // 2 D amplitude
    EXPECT_FLOAT_EQ(form.Shape4.width(), 1215.0f);
    EXPECT_FLOAT_EQ(form.Shape5.width(), 1215.0f);
    move(form.HScroll1, 26); // -1 D: bars stay, powers change
    EXPECT_FLOAT_EQ(form.Shape4.left(), 6075.0f);
    EXPECT_FLOAT_EQ(form.Shape5.left(), 7275.0f);
    EXPECT_EQ(form.Label19.caption(), "+2.00D 装用");
    EXPECT_EQ(form.Label20.caption(), "+4.00D 装用");
    EXPECT_EQ(form.Label23.caption(), "(ADD +2.00D)");
}

// --- Clear, print and exit ----------------------------------------------------

TEST_F(HandlersTest, ClearHidesComputedElementsOnly) {
    // Builds a state where every computed element shows, then records far-point value, naked-eye
    // bar place and readout. CLEAR must keep these while hiding the widgets.
    move(form.HScroll1, 34);
    move(form.HScroll3, 40);
    form.Command2.click();
    form.Command3.click();
    const int far = form.HScroll1.value();
    const float barLeft = form.Shape1.left();
    const std::string farText = form.Text1.text();

    form.CLEAR.click();

    // Names go through form.find; members of control arrays are written with their index, as
    // "Label10(1)".
    for (const char* name :
         {"Label15",  "Label16", "Label17", "Label7",     "Label8",     "Label18",
          "Label9",   "Label13", "Label14", "Label10(1)", "Label11(1)", "HScroll4",
          "HScroll5", "Shape1",  "Shape4",  "Shape5",     "Line6",      "Label19",
          "Label20",  "Label23", "Text1",   "Text2",      "Text3",      "Text4",
          "Text5",    "Text9",   "Text10",  "Label21",    "Label22"}) {
        EXPECT_FALSE(form.find(name)->visible()) << name;
    }
    EXPECT_EQ(form.Command2.caption(), "　遠用眼鏡　かける");
    EXPECT_EQ(form.Command3.caption(), "　近用眼鏡　かける");
    EXPECT_EQ(form.HScroll1.value(), far);
    EXPECT_FLOAT_EQ(form.Shape1.left(), barLeft);
    EXPECT_EQ(form.Text1.text(), farText);
    // Input bars, buttons and fixed scale parts stay visible after CLEAR.
    for (const char* name : {"HScroll1", "HScroll2", "HScroll3", "HScroll6", "Command1", "CLEAR",
                             "EXIT", "Command2", "Command3", "Shape2", "Label2(25)"}) {
        EXPECT_TRUE(form.find(name)->visible()) << name;
    }
}

TEST_F(HandlersTest, SpectaclesComeBackAtTheirPlaceAfterClear) {
    form.Command2.click();
    // 36 is six units above 30, so after CLEAR the pair returns at 5475 + 6 × 150 = 6375. CLEAR
    // kept the bar's value, though it hid the bar.
    move(form.HScroll4, 36);
    form.Command3.click();
    form.CLEAR.click();
    form.Command2.click();
    EXPECT_TRUE(form.Shape4.visible());
    EXPECT_FLOAT_EQ(form.Shape4.left(), 6375.0f);
    EXPECT_EQ(form.Command2.caption(), "　遠用眼鏡　はずす");
}

TEST_F(HandlersTest, AmplitudeAfterClearShowsReadoutsButNotTheBar) {
    move(form.HScroll1, 34);
    form.CLEAR.click();
    // One unit from the current value is always a change, so the amplitude handler runs.
    move(form.HScroll6, form.HScroll6.value() + 1);
    EXPECT_TRUE(form.Text3.visible());
    EXPECT_TRUE(form.Text2.visible());
    EXPECT_FALSE(form.Shape1.visible());
}

TEST_F(HandlersTest, ClearTwiceChangesNothingMore) {
    move(form.HScroll1, 34);
    form.Command3.click();
    form.CLEAR.click();
    const auto afterFirst = snapshot();
    // A second CLEAR on an already cleared form must leave visibility and captions as they were.
    form.CLEAR.click();
    EXPECT_EQ(snapshot(), afterFirst);
}

TEST_F(HandlersTest, PrintAndExitGoToTheDesktopOnce) {
    const auto before = snapshot();
    // PRINT must leave the visible state untouched. Each click reaches the desktop port exactly
    // once.
    form.Command1.click();
    EXPECT_EQ(desktop.pagesPrinted, 1);
    EXPECT_EQ(snapshot(), before);
    form.EXIT.click();
    EXPECT_EQ(desktop.endRequests, 1);
}

} // namespace
} // namespace vemra
