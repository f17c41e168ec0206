// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The display list that every front end draws: what the model's drawn
// elements become, in which order, and what the mouse and screen readers
// find in it.
#include "fake_ports.h"
#include "interaction/interaction.h"
#include "model/form.h"
#include "scene/display_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vemra {
namespace {

// Collects, in list order, pointers to the primitives that the named widget emits; an empty result
// means the widget draws nothing in this scene, as when it is hidden. The pointers point into
// scene.primitives, so they are valid only while that scene lives.
std::vector<const Primitive*> primitivesOf(const DisplayList& scene, std::string_view widget) {
    std::vector<const Primitive*> found;
    for (const Primitive& primitive : scene.primitives) {
        if (primitive.origin.widget == widget) {
            found.push_back(&primitive);
        }
    }
    return found;
}

TEST(DisplayList, CoversTheClientAreaOnTheWindowBackground) {
    const Form form;
    const DisplayList scene = buildScene(form);
    // Width and height are in twips; these match the client-area size the end-to-end test measures
    // on screen at 15 twips per pixel.
    EXPECT_EQ(scene.width, 14565);
    EXPECT_EQ(scene.height, 9405);
    EXPECT_EQ(scene.background, (Rgb{128, 255, 255}));
}

TEST(DisplayList, FollowsTheDrawOrderOfTheShownElements) {
    const Form form;
    const DisplayList scene = buildScene(form);
    // The expected names are the visible widgets in the model's draw order, one entry each,
    // however many primitives a widget emits.
    std::vector<std::string_view> expected;
    for (const Widget* widget : form.drawOrder()) {
        if (widget->visible()) {
            expected.push_back(widget->name());
        }
    }
    std::vector<std::string_view> actual;
    // Runs of consecutive primitives from the same widget collapse into one name, so Label1's
    // three primitives count once. A widget whose primitives were split by another widget's would
    // appear twice and fail the comparison.
    for (const Primitive& primitive : scene.primitives) {
        if (actual.empty() || actual.back() != primitive.origin.widget) {
            actual.push_back(primitive.origin.widget);
        }
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(scene.primitives.front().origin.widget, "Shape9") << "backmost first";
}

TEST(DisplayList, TitleIsBackgroundThenTextThenBorder) {
    const Form form;
    const DisplayList scene = buildScene(form);
    // Label1 must emit exactly three primitives, and in this order: a filled rect with no border,
    // the text, then an unfilled rect with a black border, which comes after the text and so is
    // drawn over it.
    const auto title = primitivesOf(scene, "Label1");
    ASSERT_EQ(title.size(), 3U);
    const auto* back = std::get_if<RectItem>(&title[0]->item);
    const auto* text = std::get_if<TextItem>(&title[1]->item);
    const auto* border = std::get_if<RectItem>(&title[2]->item);
    ASSERT_TRUE(back && text && border);
    EXPECT_EQ(back->fill, (Rgb{0, 0, 255}));
    EXPECT_FALSE(back->border);
    EXPECT_EQ(text->text, "調節力Vemra");
    EXPECT_EQ(text->color, White);
    EXPECT_EQ(text->align, Align::Centre);
    EXPECT_EQ(text->font, (FontSpec{FontFace::Proportional, 24, true, true}));
    // Rect fields are left, top, width and height, as the tooltip cases and the frame test below
    // also use them.
    EXPECT_EQ(text->box, (Rect{525, 450, 3765, 585}));
    EXPECT_FALSE(border->fill);
    EXPECT_EQ(border->border, Black);
}

TEST(DisplayList, ShapesLinesAndPicturesKeepTheirLook) {
    const Form form;
    const DisplayList scene = buildScene(form);
    const auto zone = primitivesOf(scene, "Shape6");
    ASSERT_EQ(zone.size(), 1U);
    // A hatched rect carries its fill, hatch and border colours in one primitive; the hatch is an
    // optional that Shape2 leaves empty.
    const auto& hatched = std::get<RectItem>(zone[0]->item);
    EXPECT_EQ(hatched.fill, White);
    EXPECT_EQ(hatched.hatch, (Rgb{255, 0, 255}));
    EXPECT_EQ(hatched.border, (Rgb{255, 128, 255}));

    const auto backdrop = primitivesOf(scene, "Shape2");
    ASSERT_EQ(backdrop.size(), 1U);
    EXPECT_EQ(std::get<RectItem>(backdrop[0]->item).fill, (Rgb{0, 255, 0}));
    EXPECT_FALSE(std::get<RectItem>(backdrop[0]->item).hatch);

    const auto behind = primitivesOf(scene, "Line1(1)");
    ASSERT_EQ(behind.size(), 1U);
    const auto& dotted = std::get<LineItem>(behind[0]->item);
    EXPECT_TRUE(dotted.dotted);
    EXPECT_EQ(dotted.widthPx, 1);
    EXPECT_EQ(dotted.x1, 1350);
    EXPECT_EQ(dotted.x2, 5475);

    const auto eye = primitivesOf(scene, "Image1(0)");
    ASSERT_EQ(eye.size(), 1U);
    EXPECT_EQ(std::get<PictureItem>(eye[0]->item).resource, "eye.svg");
    // Pictures take the mouse but the dotted line does not, so the line never catches a click or
    // tooltip meant for what lies beneath it.
    EXPECT_TRUE(eye[0]->origin.takesMouse);
    EXPECT_FALSE(behind[0]->origin.takesMouse);
}

// The window's model with its handlers, as the front ends run it.
struct RunningWindow {
    // Members are built in declaration order, so form and desktop exist before interaction takes
    // references to them, and are destroyed after it.
    Form form;
    FakeDesktop desktop;
    Interaction interaction{form, desktop, desktop, desktop};
};

TEST(DisplayList, HiddenElementsAreLeftOutAndComeBackWhereTheModelPutsThem) {
    RunningWindow window;
    Form& form = window.form;
    // Shape1 and Line6 are hidden at start and so emit no primitives.
    EXPECT_TRUE(primitivesOf(buildScene(form), "Shape1").empty());
    EXPECT_TRUE(primitivesOf(buildScene(form), "Line6").empty());
    // The scroll bar values go through the handlers that RunningWindow's Interaction sets up,
    // which show and place the bar and the target line.
    form.HScroll1.setValue(42);
    form.HScroll3.setValue(34);
    const DisplayList scene = buildScene(form);
    const auto bar = primitivesOf(scene, "Shape1");
    ASSERT_EQ(bar.size(), 1U);
    EXPECT_EQ(std::get<RectItem>(bar[0]->item).box, (Rect{7275, 5175, 1815, 390}));
    const auto target = primitivesOf(scene, "Line6");
    ASSERT_EQ(target.size(), 1U);
    EXPECT_EQ(std::get<LineItem>(target[0]->item).x1, 6075);
    EXPECT_EQ(std::get<LineItem>(target[0]->item).widthPx, 2);
}

TEST(DisplayList, ReadableTextsStayListedWhileHiddenAndFollowTheModel) {
    RunningWindow window;
    Form& form = window.form;
    // Returns a copy of the matching entry rather than an iterator, so the result stays usable
    // whatever happens to the scene afterwards; an empty optional means the widget is not listed.
    const auto find = [](const DisplayList& scene, std::string_view name) {
        const auto it =
            std::find_if(scene.readable.begin(), scene.readable.end(),
                         [name](const ReadableText& text) { return text.widget == name; });
        return it == scene.readable.end() ? std::optional<ReadableText>() : *it;
    };
    const DisplayList before = buildScene(form);
    const auto caption = find(before, "Label19");
    ASSERT_TRUE(caption);
    EXPECT_FALSE(caption->visible);
    EXPECT_EQ(caption->description, "遠用メガネ度数と見える範囲");
    // Entries that are read through their legends are left out of the readable list altogether.
    EXPECT_FALSE(find(before, "Label2(25)")) << "scale numbers are read from their legends";
    EXPECT_FALSE(find(before, "Label3(0)")) << "arrows are read from their legends";

    form.Command2.click();
    const DisplayList after = buildScene(form);
    // Showing the caption only flips the visible flag of an existing entry; the count must not
    // change.
    ASSERT_EQ(after.readable.size(), before.readable.size());
    const auto shown = find(after, "Label19");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->visible);
    EXPECT_EQ(shown->text, "-1.00D 装用");
    EXPECT_EQ(shown->box.left, 5475 - 2040);
    // The readable list runs front to back, the reverse of the primitives' back-to-front order.
    EXPECT_EQ(after.readable.front().widget, "Label24") << "front to back";
}

// A list handed out before the window switches its language (the page keeps
// one for its tooltips) still holds the texts it was built with, after the
// switch and after the form is gone; a sanitizer build sees any read of
// texts the form has since freed.
TEST(DisplayList, KeepsItsTextsAfterTheFormSwitchesLanguageOrGoes) {
    // Texts copies every string the list exposes into its own std::string, so a later comparison
    // sees exactly what the list holds at that moment.
    struct Texts {
        std::vector<std::string> origins;   // widget and tooltip of every primitive
        std::vector<std::string> readables; // widget, caption and description
        bool operator==(const Texts&) const = default;
    };
    const auto textsOf = [](const DisplayList& scene) {
        Texts texts;
        for (const Primitive& primitive : scene.primitives) {
            texts.origins.emplace_back(primitive.origin.widget);
            texts.origins.emplace_back(primitive.origin.tooltip);
        }
        for (const ReadableText& text : scene.readable) {
            texts.readables.emplace_back(text.widget);
            texts.readables.emplace_back(text.text);
            texts.readables.emplace_back(text.description);
        }
        return texts;
    };
    // The form lives on the heap so that reset() can destroy it while the scene built from it
    // still lives.
    auto form = std::make_unique<Form>(Language::Japanese);
    const DisplayList japanese = buildScene(*form);
    const Texts built = textsOf(japanese);

    form->setLanguage(Language::English);
    // Asserting that the switch changed something keeps the next check meaningful: otherwise an
    // equal result would prove nothing about the old list.
    ASSERT_NE(textsOf(buildScene(*form)), built) << "the switch rewrites the tooltips";
    EXPECT_EQ(textsOf(japanese), built);
    // The centre of Image1(0)'s box, the same point as the EyeInFront tooltip case.
    const Primitive* eye = japanese.tooltipAt(13125 + 1230 / 2.0f, 3450 + 1380 / 2.0f);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->origin.tooltip, "測定される人の目、前向きに眼前距離を測る");

    // After the form is destroyed, reading the old scene's texts shows whether they are owned by
    // the list itself.
    form.reset();
    EXPECT_EQ(textsOf(japanese), built);
}

TEST(DisplayList, AgeTableLabelsAreDrawnInTheFramesOwnCoordinates) {
    const Form form;
    const auto& frame = form.get<Frame>("Frame3");
    // A frame's scene uses the frame's own size and coordinates, not the window's.
    const DisplayList scene = buildFrameScene(frame);
    EXPECT_EQ(scene.width, 2340);
    EXPECT_EQ(scene.height, 1065);
    EXPECT_EQ(scene.background, White);
    std::vector<std::string> rows;
    for (const Primitive& primitive : scene.primitives) {
        // std::get throws if a primitive is not a TextItem, and gtest reports that as a failure,
        // so every primitive in the frame must be text.
        const auto& text = std::get<TextItem>(primitive.item);
        EXPECT_LE(text.box.left + text.box.width, 2340);
        EXPECT_EQ(text.font.face, FontFace::FixedPitch);
        rows.push_back(text.text);
    }
    ASSERT_EQ(rows.size(), 8U);
    EXPECT_EQ(rows.front(), "10歳－14Ｄ");
}

// --- Tooltips ----------------------------------------------------------------

struct TooltipCase {
    // Used both as the printed form of a case and as its test name, so it must be unique and
    // contain only letters and digits.
    std::string_view description;
    float x, y; // twips
    // An empty optional means no tooltip may be found at the point.
    std::optional<std::string_view> owner;
    // Empty means any non-empty tooltip is accepted.
    std::string_view text; // exact text where the design fixes it
};

// Lets gtest print a failing case by its description rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const TooltipCase& tip) {
    return out << tip.description;
}

// Points at the centre of each element's box unless stated.
const TooltipCase TooltipCases[] = {
    {"Infinity", 5250 + 465 / 2.0f, 3525 + 390 / 2.0f, "Label2(25)",
     "無限遠。ここからの光は平行光線で目に入る"},
    {"InfinityNearItsLowerRightCorner", 5710, 3910, "Label2(25)",
     "無限遠。ここからの光は平行光線で目に入る"},
    // The arrow label "←" (4875, 3000, 540 x 540) lies over the top of the
    // "∞" label and has no tooltip of its own.
    {"InfinityUnderTheArrow", 5255, 3530, std::nullopt, ""},
    {"InFrontLegend", 6150 + 1065 / 2.0f, 3150 + 315 / 2.0f, "Label4(0)",
     "∽より手前の現実世界。ここからの光は発散光線で目に入る"},
    {"BehindLegend", 3825 + 1065 / 2.0f, 3150 + 315 / 2.0f, "Label4(1)",
     "∽より向こうにある非現実世界。ここからの光は収束光線で目に入る"},
    {"DistanceLegend", 1500 + 20, 3225 + 315 / 2.0f, "Label5(0)", "目からの距離（ｃｍ）"},
    {"EyeBehind", 150 + 1230 / 2.0f, 3450 + 1380 / 2.0f, "Image1(1)",
     "測定される人の目、後ろ向きに眼後距離を測る"},
    {"EyeInFront", 13125 + 1230 / 2.0f, 3450 + 1380 / 2.0f, "Image1(0)",
     "測定される人の目、前向きに眼前距離を測る"},
    {"Title", 525 + 3765 / 2.0f, 450 + 585 / 2.0f, "Label1", ""},
    {"AmplitudeTitle", 5775 + 1065 / 2.0f, 600 + 315 / 2.0f, "Label10(0)",
     "遠点から近点まで、調節可能な度数"},
    {"TargetTitle", 9225 + 1440 / 2.0f, 1800 + 315 / 2.0f, "Label12", "見ようとするところ"},
    {"Background", 1000, 2000, std::nullopt, ""},
    {"HatchedZoneOnly", 2400, 5600, std::nullopt, ""},
    {"PanelBackdropOnly", 5700, 1400, std::nullopt, ""},
    {"AxisBetweenNumbers", 9000, 4200, std::nullopt, ""},
    {"OtherScaleNumber", 4650 + 465 / 2.0f, 3675 + 390 / 2.0f, std::nullopt, ""},
    {"InstitutionWithoutTooltip", 960 + 2775 / 2.0f, 1080 + 255 / 2.0f, std::nullopt, ""},
    {"HiddenNakedEyeCaption", 5100 + 840 / 2.0f, 5250 + 315 / 2.0f, std::nullopt, ""},
    {"HiddenRequiredAccommodationTitle", 11475 + 1290 / 2.0f, 4950 + 240 / 2.0f, std::nullopt, ""},
};

class TooltipTest : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(TooltipTest, FrontMostLabelOrPictureWithATooltip) {
    const TooltipCase& tip = GetParam();
    const Form form;
    const DisplayList scene = buildScene(form);
    // Only primitives that take the mouse and carry a tooltip count; the frontmost one under the
    // point wins, per the test name and the cases above.
    const Primitive* shown = scene.tooltipAt(tip.x, tip.y);
    if (!tip.owner) {
        // The streamed message is evaluated only when the check fails, that is when shown is not
        // null, so the dereference is reached only with a valid pointer.
        EXPECT_EQ(shown, nullptr) << "tooltip of " << shown->origin.widget;
        return;
    }
    // ASSERT stops the test here, so a null result is never dereferenced below.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->origin.widget, *tip.owner);
    if (tip.text.empty()) {
        EXPECT_FALSE(shown->origin.tooltip.empty());
    } else {
        EXPECT_EQ(shown->origin.tooltip, tip.text);
    }
}

// The name generator turns each case's description into the parameterised test's name.
INSTANTIATE_TEST_SUITE_P(Drawn, TooltipTest, ::testing::ValuesIn(TooltipCases),
                         [](const ::testing::TestParamInfo<TooltipCase>& info) {
                             return std::string(info.param.description);
                         });

// A plain Form is enough here: the test changes visibility directly and does not need the
// handlers.
TEST(Tooltip, HiddenCaptionGainsItsTooltipWhenShown) {
    Form form;
    const float x = 5100 + 840 / 2.0f;
    const float y = 5250 + 315 / 2.0f;
    // While Label14 is hidden, nothing at its centre answers with a tooltip.
    ASSERT_EQ(buildScene(form).tooltipAt(x, y), nullptr);
    form.Label14.setVisible(true);
    // The scene is a snapshot, so it must be rebuilt after the visibility change for the new
    // tooltip to be found.
    const DisplayList scene = buildScene(form);
    const Primitive* shown = scene.tooltipAt(x, y);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->origin.widget, "Label14");
    EXPECT_EQ(shown->origin.tooltip, "メガネなしのとき見える範囲");
}

} // namespace
} // namespace vemra
