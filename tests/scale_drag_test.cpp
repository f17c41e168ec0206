// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging the ends of the bars and the target line on the scale, on the
// model: which handle a press takes, the value a drag comes to, and the one
// change its release makes.
#include "fake_ports.h"
#include "interaction/scale_drag.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace vemra {
namespace {

// With the far point at +1.00 D and the start-up amplitude of 3 D, the naked
// eye's bar spans 6075..7875 at 5175..5565; the target at +2.50 D puts its
// line at 6975 from 3975 to 7875; the distance spectacles' bar (hidden until
// put on) lies at 5475, 6075..6465.
constexpr float BarMiddle = 5370;
constexpr float FarX = 6075;
constexpr float NearX = 7875;
constexpr float TargetX = 6975;
constexpr float Reach = 330; // 22 pixels at the window's own size

// The bars and the target line show once their scroll bars have been moved.
void showBarsAndTarget(Form& form) {
    form.HScroll1.setValue(34);
    form.HScroll3.setValue(40);
}

class ScaleDragTest : public ::testing::Test {
protected:
    ScaleDragTest() {
        showBarsAndTarget(f);
        // Counts the runs of every scroll bar's change handler, nested ones too.
        for (ScrollBar* bar : {&f.HScroll1, &f.HScroll2, &f.HScroll3, &f.HScroll4, &f.HScroll5}) {
            bar->onChange = [bar, run = bar->onChange, this] {
                ++changes[bar->name()];
                run();
            };
        }
    }

    // A whole drag: pressed at (x, y), moved by dx in a few steps, released.
    bool drag(float x, float y, float dx, float reach = Reach) {
        if (!drag_.begin(f, x, y, reach)) {
            return false;
        }
        for (int step = 1; step <= 4; ++step) {
            drag_.move(x + dx * float(step) / 4);
        }
        return drag_.release();
    }

    ConnectedForm connected;
    Form& f = connected.form;
    ScaleDrag drag_;
    std::map<std::string, int> changes;
};

struct HitCase {
    const char* what;
    float x;
    float y;
    float reach;
    bool spectaclesOn;
    std::optional<HandleKind> expected;
    bool started = true; // the bars and the target shown
};

TEST_F(ScaleDragTest, PressTakesTheHandleWhoseZoneHoldsIt) {
    const HitCase cases[] = {
        {"far end", FarX, BarMiddle, Reach, false, HandleKind::FarEnd},
        {"far end, edge of its zone", FarX - Reach, BarMiddle, Reach, false, HandleKind::FarEnd},
        {"past the far end's zone", FarX - Reach - 1, BarMiddle, Reach, false, std::nullopt},
        {"short bar widened upwards", FarX, BarMiddle - Reach, Reach, false, HandleKind::FarEnd},
        {"beyond the widened band", FarX, BarMiddle - Reach - 1, Reach, false, std::nullopt},
        {"near end", NearX + 100, BarMiddle, Reach, false, HandleKind::NearEnd},
        {"target line above the bars", TargetX - 200, 4200, Reach, false, HandleKind::Target},
        {"target line crossing the bar", TargetX, BarMiddle, Reach, false, HandleKind::Target},
        {"target line's lower end", TargetX, 7875, Reach, false, HandleKind::Target},
        {"middle of the bar, off every zone", 6500, BarMiddle, Reach, false, std::nullopt},
        {"hidden spectacles take nothing", 5475, 6270, Reach, false, std::nullopt},
        {"distance spectacles on", 5475, 6270, Reach, true, HandleKind::DistanceLens},
        {"near spectacles off", 6600, 7170, Reach, true, std::nullopt},
        // A phone's reach: the far end's and the target's zones overlap.
        {"nearer in x wins", 6500, BarMiddle, 825, false, HandleKind::FarEnd},
        {"tie: far end left of the pointer", 6525, BarMiddle, 825, false, HandleKind::FarEnd},
        {"tie: near end right of the pointer", 7425, BarMiddle, 825, false, HandleKind::NearEnd},
        {"target nearer than the near end", 7400, BarMiddle, 825, false, HandleKind::Target},
        {"hidden bar at start-up", FarX, BarMiddle, Reach, false, std::nullopt, false},
        {"hidden target at start-up", TargetX, 4200, Reach, false, std::nullopt, false},
    };
    for (const HitCase& c : cases) {
        ConnectedForm fresh;
        if (c.started) {
            showBarsAndTarget(fresh.form);
        }
        if (c.spectaclesOn) {
            fresh.form.Command2.click();
        }
        const std::optional<ScaleHandle> handle = handleAt(fresh.form, c.x, c.y, c.reach);
        if (c.expected) {
            ASSERT_TRUE(handle.has_value()) << c.what;
            EXPECT_EQ(handle->kind, *c.expected) << c.what;
        } else {
            EXPECT_FALSE(handle.has_value()) << c.what;
        }
    }
}

TEST_F(ScaleDragTest, HandlesAreTheBarsTheirScrollBarsSet) {
    f.Command2.click();
    f.Command3.click();
    std::map<HandleKind, std::string> bars;
    for (const ScaleHandle& handle : scaleHandles(f)) {
        bars[handle.kind] = handle.bar->name();
    }
    EXPECT_EQ(bars, (std::map<HandleKind, std::string>{{HandleKind::FarEnd, "HScroll1"},
                                                       {HandleKind::NearEnd, "HScroll2"},
                                                       {HandleKind::Target, "HScroll3"},
                                                       {HandleKind::DistanceLens, "HScroll4"},
                                                       {HandleKind::NearLens, "HScroll5"}}));
}

TEST_F(ScaleDragTest, ValueSnapsToQuarterDioptresFromThePressAndStaysInRange) {
    struct Case {
        float dx;
        int expected;
    };
    // The far point at 34 (+1.00 D).
    for (const Case& c : {Case{0, 34}, Case{74, 34}, Case{76, 35}, Case{1200, 42}, Case{-1274, 26},
                          Case{-1276, 25}, Case{-100000, 0}, Case{100000, 78}}) {
        ASSERT_TRUE(drag_.begin(f, FarX + 10, BarMiddle, Reach));
        drag_.move(FarX + 10 + c.dx);
        EXPECT_EQ(drag_.value(), c.expected) << c.dx;
        drag_.cancel();
    }
}

TEST_F(ScaleDragTest, ReleaseMakesOneChangeThroughTheScrollBar) {
    ASSERT_TRUE(drag(FarX, BarMiddle, 1200)); // two dioptres to the right
    EXPECT_EQ(f.HScroll1.value(), 42);
    EXPECT_EQ(changes["HScroll1"], 1);
    EXPECT_EQ(f.Text1.text(), "33.3333333333333");
    EXPECT_EQ(f.Shape1.left(), 5475 + 3 * 600);
    EXPECT_TRUE(connected.desktop.messages.empty());

    changes.clear();
    ASSERT_TRUE(drag(TargetX, 4500, -300));
    EXPECT_EQ(f.HScroll3.value(), 38);
    EXPECT_EQ(changes, (std::map<std::string, int>{{"HScroll3", 1}}));
}

TEST_F(ScaleDragTest, NearEndDraggedBelowTheFarPointGivesTheMessageOnce) {
    // Near point 46 (+4.00 D) to 25, under the far point at 34.
    drag(NearX, BarMiddle, -21 * TwipsPerUnit);
    EXPECT_EQ(connected.desktop.messages, std::vector<std::string>{"調節域がありません"});
    EXPECT_EQ(changes["HScroll2"], 1);
}

TEST_F(ScaleDragTest, CancelOrTheStartingValueChangesNothing) {
    f.startJournal();
    ASSERT_TRUE(drag_.begin(f, FarX, BarMiddle, Reach));
    drag_.move(FarX + 900);
    drag_.cancel();
    EXPECT_FALSE(drag_.active());
    EXPECT_FALSE(drag_.release());

    EXPECT_FALSE(drag(FarX, BarMiddle, 600 - 600)); // there and back
    EXPECT_FALSE(drag(FarX, BarMiddle, 70));        // under half a step
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(f.takeJournal().empty());
    EXPECT_EQ(f.HScroll1.value(), 34);
}

TEST_F(ScaleDragTest, OverlayShowsHandlesOnlyWhenHoveredDraggedOrAskedFor) {
    EXPECT_TRUE(drag_.overlay(f).empty()) << "at rest the window looks as before";
    EXPECT_FALSE(drag_.hover(f, 6500, BarMiddle, Reach));
    EXPECT_TRUE(drag_.overlay(f).empty());
    EXPECT_TRUE(drag_.hover(f, FarX, BarMiddle, Reach));
    EXPECT_FALSE(drag_.overlay(f).empty());
    drag_.leave();
    EXPECT_TRUE(drag_.overlay(f).empty());

    drag_.showAll(true);
    const auto all = drag_.overlay(f);
    drag_.showAll(false);
    EXPECT_GT(all.size(), 3U); // the far end, the near end and the target

    ASSERT_TRUE(drag_.begin(f, FarX, BarMiddle, Reach));
    drag_.move(FarX + 1200);
    std::vector<std::string> value;
    float gripLeft = 0;
    for (const Primitive& p : drag_.overlay(f)) {
        if (const auto* text = std::get_if<TextItem>(&p.item)) {
            value.push_back(text->text);
        }
        if (const auto* rect = std::get_if<RectItem>(&p.item);
            rect && rect->fill == Rgb{255, 255, 255}) {
            gripLeft = rect->box.left + rect->box.width / 2;
        }
    }
    EXPECT_EQ(value, (std::vector<std::string>{"+3.00 D", "眼前 33.3 cm"}));
    EXPECT_EQ(gripLeft, FarX + 1200) << "the preview moves from where the handle was taken";
}

TEST_F(ScaleDragTest, DraggedValueReadsAsTheScaleInTheFormsLanguage) {
    struct Case {
        Language language;
        float dx;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Language::Japanese, -8 * TwipsPerUnit, {"-1.00 D", "眼後 100 cm"}},
        {Language::Japanese, -4 * TwipsPerUnit, {"0.00 D", "∽（無限遠）"}},
        {Language::English, -8 * TwipsPerUnit, {"\u22121.00 D", "100 cm behind the eye"}},
        {Language::English, 3 * TwipsPerUnit, {"+1.75 D", "57.1 cm in front of the eye"}},
    };
    for (const Case& c : cases) {
        f.setLanguage(c.language);
        ASSERT_TRUE(drag_.begin(f, FarX, BarMiddle, Reach));
        drag_.move(FarX + c.dx);
        std::vector<std::string> texts;
        for (const Primitive& p : drag_.overlay(f)) {
            if (const auto* text = std::get_if<TextItem>(&p.item)) {
                texts.push_back(text->text);
            }
        }
        EXPECT_EQ(texts, c.expected) << c.dx;
        drag_.cancel();
    }
}

} // namespace
} // namespace vemra
