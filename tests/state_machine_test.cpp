// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Random sequences of user gestures on the model: every scroll bar the user
// can reach moved to any value in its range (its ends often), arrow and page
// steps, and every button. After each gesture the window must be consistent:
// scroll values as the gesture allows, the naked-eye bar from far point to
// near point, the readouts and lens captions that the gesture recomputes in
// line with the bars, one message exactly when the near point is put nearer
// to infinity than the far point, and cascades of changes that end.
//
// RapidCheck shrinks a failing sequence to a shortest one and prints it one
// gesture a line, e.g.
//     set("HScroll1", 42);
//     step("HScroll2", -4);
//     click("Command2");
// Those lines paste unchanged into a test of the GestureSequenceTest fixture
// at the end of this file, which checks the same after every gesture.
//
// The normal run uses a fixed seed. A longer run with fresh seeds:
//     RC_PARAMS="max_success=20000" build/tests/state_machine_tests
#include "arithmetic/readout.h"
#include "fake_ports.h"
#include "interaction/interaction.h"
#include "interaction/spectacles_handlers.h"
#include "model/form.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemra {
namespace {

constexpr std::string_view NoRangeMessage = "調節域がありません";

// Scale positions, written out from the window's design: 0 D (30 units) at
// 5475 twips, 150 twips to the unit.
float unitsToX(int units) {
    return 5475.0f + 150.0f * static_cast<float>(units - 30);
}
constexpr float DistanceBarStartLeft = 5475;
constexpr float NearBarStartLeft = 6675;
constexpr int NearPointMax = 100;

// --- Gestures -------------------------------------------------------------------

// The scroll bars the user can move, with their ranges.
enum BarIndex { Far, Amplitude, Near, Target, DistanceLens, NearLens, BarCount };

struct BarInfo {
    std::string_view name;
    int min;
    int max;
};

constexpr std::array<BarInfo, BarCount> Bars = {{
    {"HScroll1", 0, 78},
    {"HScroll6", 0, 100},
    {"HScroll2", 0, 100},
    {"HScroll3", 30, 78},
    {"HScroll4", 0, 100},
    {"HScroll5", 0, 100},
}};

int barIndex(std::string_view name) {
    for (int i = 0; i < BarCount; ++i) {
        if (Bars[i].name == name) {
            return i;
        }
    }
    return -1;
}

constexpr std::array<std::string_view, 4> SequenceButtons = {"Command2", "Command3", "CLEAR",
                                                             "Command1"};

struct Gesture {
    enum class Kind {
        Set,   // drag the thumb of a scroll bar to a value and release it
        Step,  // arrow (±1), trough or page key (±4); stops at the ends
        Click, // a button
    };
    Kind kind = Kind::Click;
    std::string widget;
    int amount = 0; // Set: the value; Step: the step
};

std::ostream& operator<<(std::ostream& out, const Gesture& gesture) {
    switch (gesture.kind) {
    case Gesture::Kind::Set:
        return out << "set(\"" << gesture.widget << "\", " << gesture.amount << ");";
    case Gesture::Kind::Step:
        return out << "step(\"" << gesture.widget << "\", " << gesture.amount << ");";
    case Gesture::Kind::Click:
        return out << "click(\"" << gesture.widget << "\");";
    }
    return out;
}

// --- What the window should hold --------------------------------------------------

// The state that a sequence of gestures must leave, tracked independently of
// the handlers.
struct Expected {
    std::array<int, BarCount> value{30, 12, 50, 38, 30, 34}; // start-up values
    bool distanceOn = false;
    bool nearOn = false;
    bool farPointShown = false;  // the far-point readout has been written
    bool amplitudeShown = false; // the amplitude readout has been written
    bool eyeDrawn = false;       // the naked-eye bar has been placed by a handler
    bool distanceLensMoved = false;
    bool nearLensMoved = false;
    int messages = 0;
    int notices = 0; // far point or amplitude stopped short of the wanted value
    int pages = 0;
};

bool barMovable(const Expected& s, int bar) {
    if (bar == DistanceLens) {
        return s.distanceOn;
    }
    if (bar == NearLens) {
        return s.nearOn;
    }
    return bar >= 0;
}

bool canPerform(const Expected& s, const Gesture& gesture) {
    if (gesture.kind == Gesture::Kind::Click) {
        return std::find(SequenceButtons.begin(), SequenceButtons.end(), gesture.widget) !=
               SequenceButtons.end();
    }
    return barMovable(s, barIndex(gesture.widget));
}

// The value a scroll bar takes for a gesture, kept within its range.
int valueAfter(const Gesture& gesture, int bar, int current) {
    const int wanted =
        gesture.kind == Gesture::Kind::Set ? gesture.amount : current + gesture.amount;
    return std::clamp(wanted, Bars[bar].min, Bars[bar].max);
}

Expected advance(Expected s, const Gesture& gesture) {
    if (gesture.kind == Gesture::Kind::Click) {
        if (gesture.widget == "Command2") {
            s.distanceOn = !s.distanceOn;
        } else if (gesture.widget == "Command3") {
            s.nearOn = !s.nearOn;
        } else if (gesture.widget == "CLEAR") {
            s.distanceOn = false;
            s.nearOn = false;
        } else if (gesture.widget == "Command1") {
            ++s.pages;
        }
        return s;
    }
    const int bar = barIndex(gesture.widget);
    const int value = valueAfter(gesture, bar, s.value[bar]);
    if (value == s.value[bar]) {
        return s; // an unchanged scroll bar runs nothing
    }
    auto& v = s.value;
    switch (bar) {
    case Far: {
        // The near point stops at the end of its scroll bar: so does the far
        // point, and the amplitude stays as the user set it.
        v[Far] = std::min(value, NearPointMax - v[Amplitude]);
        s.notices += v[Far] != value ? 1 : 0;
        // The far-point change writes the amplitude readout itself.
        s.amplitudeShown = true;
        v[Near] = v[Far] + v[Amplitude];
        s.farPointShown = true;
        s.eyeDrawn = true;
        break;
    }
    case Amplitude:
        v[Amplitude] = std::min(value, NearPointMax - v[Far]);
        s.notices += v[Amplitude] != value ? 1 : 0;
        v[Near] = v[Far] + v[Amplitude];
        s.amplitudeShown = true;
        s.eyeDrawn = true;
        break;
    case Near:
        v[Near] = value;
        if (value < v[Far]) {
            ++s.messages; // no range of accommodation; the amplitude stays
        } else {
            v[Amplitude] = value - v[Far];
            s.amplitudeShown = true;
        }
        s.eyeDrawn = true;
        break;
    case Target:
        v[Target] = value;
        break;
    case DistanceLens:
        v[DistanceLens] = value;
        s.distanceLensMoved = true;
        break;
    case NearLens:
        v[NearLens] = value;
        s.nearLensMoved = true;
        break;
    default:
        break;
    }
    return s;
}

// --- The window under test -----------------------------------------------------------

// Thrown when the change handlers keep assigning each other's scroll bars.
struct RunawayCascade : std::runtime_error {
    RunawayCascade()
        : std::runtime_error("the change handlers nest without end") {}
};

// The model with its handlers and a fake desktop. Every scroll-bar change is
// counted on its way in, so that nesting depth can be checked and a cascade
// that never ends fails instead of overflowing the stack.
class Window {
public:
    Window() {
        for (const auto& info : Bars) {
            ScrollBar& bar = form.get<ScrollBar>(info.name);
            bar.onChange = [this, handler = bar.onChange] {
                struct Depth {
                    int& depth;
                    explicit Depth(int& d)
                        : depth(++d) {}
                    ~Depth() { --depth; }
                } depth(m_depth);
                m_deepest = std::max(m_deepest, m_depth);
                if (m_depth > 16) {
                    throw RunawayCascade();
                }
                handler();
            };
        }
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Deepest nesting of change handlers since the last call.
    int takeDeepest() { return std::exchange(m_deepest, 0); }

    Form form;
    FakeDesktop desktop;
    Interaction interaction{form, desktop, desktop, desktop};

private:
    int m_depth = 0;
    int m_deepest = 0;
};

ScrollBar& scrollBar(const Window& window, int bar) {
    return window.form.get<ScrollBar>(Bars[bar].name);
}

void execute(Window& window, const Gesture& gesture) {
    if (gesture.kind == Gesture::Kind::Click) {
        window.form.get<Button>(gesture.widget).click();
        return;
    }
    const int bar = barIndex(gesture.widget);
    ScrollBar& scroll = scrollBar(window, bar);
    // A real scroll bar reports the value its thumb ended at, within its range;
    // a step at an end leaves it where it is and reports nothing.
    const int value = valueAfter(gesture, bar, scroll.value());
    if (value != scroll.value()) {
        scroll.setValue(value);
    }
}

// --- Checks ---------------------------------------------------------------------------

// Collects every broken promise of one gesture.
class Findings {
public:
    template <class Actual, class Wanted>
    void expect(std::string_view what, const Actual& actual, const Wanted& wanted) {
        if (!(actual == wanted)) {
            std::ostringstream text;
            text << what << ": is " << actual << ", should be " << wanted;
            add(text.str());
        }
    }
    void expectTrue(std::string_view what, bool holds) {
        if (!holds) {
            add(std::string(what));
        }
    }
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    // Several promises may cover the same property; each problem is told once.
    void add(std::string problem) {
        if (std::find(m_problems.begin(), m_problems.end(), problem) == m_problems.end()) {
            m_problems.push_back(std::move(problem));
        }
    }

    std::vector<std::string> m_problems;
};

std::string sideText(Side side) {
    switch (side) {
    case Side::InFront:
        return "in front";
    case Side::Behind:
        return "behind";
    case Side::AtInfinity:
        return "at infinity";
    }
    return "?";
}

// A distance display shows the distance of `units` and the labels of its side.
void expectSideDisplay(Findings& f, const TextBox& box, const Label& inFront, const Label& behind,
                       const Label& unit, int units) {
    const Distance distance = DistanceText(UnitsToDiopters(static_cast<ScrollUnits>(units)));
    const std::string side = " (" + sideText(distance.side) + ")";
    f.expect(box.name() + ".Text", box.text(), distance.text);
    f.expect(inFront.name() + ".Visible" + side, inFront.visible(), distance.side == Side::InFront);
    f.expect(behind.name() + ".Visible" + side, behind.visible(), distance.side == Side::Behind);
    f.expect(unit.name() + ".Visible" + side, unit.visible(), distance.side != Side::AtInfinity);
}

void expectShown(Findings& f, const Widget& widget) {
    f.expectTrue(widget.name() + " should be shown", widget.visible());
}

void expectHidden(Findings& f, const Widget& widget) {
    f.expectTrue(widget.name() + " should be hidden", !widget.visible());
}

// The naked-eye bar from the far point to the near point, given in units.
void expectNakedEyeBar(Findings& f, const Form& form, int far, int nearUnits) {
    f.expect("Shape1.Left", form.Shape1.left(), unitsToX(far));
    f.expect("Shape1.Width", form.Shape1.width(), unitsToX(nearUnits) - unitsToX(far) + 15.0f);
}

std::string power(const Shape& lensBar, const Shape& reference) {
    return PowerCaption((lensBar.left() - reference.left()) / 600.0);
}

std::string addition(const Form& form) {
    return AddCaption((form.Shape5.left() - form.Shape4.left()) / 600.0);
}

std::string readout(const Shape& bar, const Form& form) {
    return BarReadout(bar.left(), bar.width(), form.Line6.x1());
}

long countPrefix(const std::vector<std::string>& journal, std::string_view prefix) {
    return std::count_if(journal.begin(), journal.end(), [prefix](const std::string& entry) {
        return std::string_view(entry).substr(0, prefix.size()) == prefix;
    });
}

// What holds after any gesture.
void expectAlways(Findings& f, const Window& window, const Expected& s) {
    const Form& form = window.form;
    const auto& v = s.value;
    for (int bar = 0; bar < BarCount; ++bar) {
        const ScrollBar& scroll = scrollBar(window, bar);
        f.expect(scroll.name() + ".Value", scroll.value(), v[bar]);
        f.expectTrue(scroll.name() + ".Value out of range",
                     scroll.value() >= scroll.min && scroll.value() <= scroll.max);
    }
    f.expectTrue("far point plus amplitude past the end of the near-point bar",
                 form.HScroll1.value() + form.HScroll6.value() <= NearPointMax);

    // The lens bars are worn while shown, and can be moved only then.
    f.expect("Shape4.Visible", form.Shape4.visible(), s.distanceOn);
    f.expect("HScroll4.Visible", form.HScroll4.visible(), s.distanceOn);
    f.expect("Shape5.Visible", form.Shape5.visible(), s.nearOn);
    f.expect("HScroll5.Visible", form.HScroll5.visible(), s.nearOn);
    // Only their own scroll bars move them.
    f.expect("Shape4.Left", form.Shape4.left(),
             s.distanceLensMoved ? unitsToX(v[DistanceLens]) : DistanceBarStartLeft);
    f.expect("Shape5.Left", form.Shape5.left(),
             s.nearLensMoved ? unitsToX(v[NearLens]) : NearBarStartLeft);
    // All three range bars are as wide as the amplitude.
    const float width = 150.0f * static_cast<float>(v[Amplitude]) + 15.0f;
    f.expect("Shape1.Width", form.Shape1.width(), width);
    f.expect("Shape4.Width", form.Shape4.width(), width);
    f.expect("Shape5.Width", form.Shape5.width(), width);
    if (s.eyeDrawn) {
        f.expect("Shape1.Left", form.Shape1.left(), unitsToX(v[Far]));
    }
    // Far point and amplitude change only through their handlers, which write
    // the readouts; until then the readouts keep their empty start-up text.
    f.expect("Text1.Text", form.Text1.text(),
             s.farPointShown ? DistanceText(UnitsToDiopters(static_cast<ScrollUnits>(v[Far]))).text
                             : std::string());
    f.expect("Text3.Text", form.Text3.text(),
             s.amplitudeShown ? Fixed2(v[Amplitude] / 4.0) : std::string());

    f.expect("pages printed", window.desktop.pagesPrinted, s.pages);
    f.expect("requests to end the program", window.desktop.endRequests, 0);
}

// What a changed far point, amplitude or near point leaves behind.
void expectEyeChange(Findings& f, const Form& form, int bar, const Expected& before,
                     const Expected& after, bool shape1WasVisible,
                     const std::vector<std::string>& journal) {
    const int far = after.value[Far];
    const int amplitude = after.value[Amplitude];
    const int nearUnits = after.value[Near];
    const double target = UnitsToDiopters(static_cast<ScrollUnits>(after.value[Target]));
    if (bar == Far || bar == Amplitude) {
        f.expect("HScroll2 = HScroll1 + HScroll6", form.HScroll2.value(),
                 form.HScroll1.value() + form.HScroll6.value());
        expectNakedEyeBar(f, form, far, nearUnits);
        expectShown(f, form.Text3);
    }
    if (bar == Far) {
        expectShown(f, form.Shape1);
        expectShown(f, form.Label14);
        f.expect("Label14.Left", form.Label14.left(), form.Shape1.left() - 960.0f);
        expectShown(f, form.Text1);
        expectSideDisplay(f, form.Text1, form.Label15, form.Label16, form.Label17, far);
        // The near point with its side, whether or not the near-point bar moved.
        expectShown(f, form.Text2);
        expectSideDisplay(f, form.Text2, form.Label7, form.Label8, form.Label18, nearUnits);
        // The lens powers and the addition against the new naked-eye bar.
        f.expect("Label19.Caption", form.Label19.caption(), power(form.Shape4, form.Shape1));
        f.expect("Label20.Caption", form.Label20.caption(), power(form.Shape5, form.Shape1));
        f.expect("Label23.Caption", form.Label23.caption(), addition(form));
        f.expect("Text4.Text", form.Text4.text(),
                 RangeReadout(UnitsToDiopters(static_cast<ScrollUnits>(far)),
                              UnitsToDiopters(static_cast<ScrollUnits>(nearUnits)), target));
        f.expect("Text9.Text", form.Text9.text(), readout(form.Shape4, form));
        f.expect("Text10.Text", form.Text10.text(), readout(form.Shape5, form));
    }
    if (bar == Amplitude) {
        f.expect("Shape1.Visible (kept)", form.Shape1.visible(), shape1WasVisible);
        expectSideDisplay(f, form.Text2, form.Label7, form.Label8, form.Label18, nearUnits);
    }
    if (bar == Near) {
        expectShown(f, form.Text2);
        f.expect("Shape1.Visible (kept)", form.Shape1.visible(), shape1WasVisible);
        if (nearUnits >= far) {
            f.expect("HScroll6 = HScroll2 - HScroll1", form.HScroll6.value(), nearUnits - far);
            expectNakedEyeBar(f, form, far, nearUnits);
            expectSideDisplay(f, form.Text2, form.Label7, form.Label8, form.Label18, nearUnits);
            f.expect("Text4.Text", form.Text4.text(), readout(form.Shape1, form));
            f.expect("Text9.Text", form.Text9.text(), readout(form.Shape4, form));
            f.expect("Text10.Text", form.Text10.text(), readout(form.Shape5, form));
        } else {
            // Refused: the bar and the near-point display show the eye as it was.
            f.expect("HScroll6 (kept)", form.HScroll6.value(), before.value[Amplitude]);
            expectNakedEyeBar(f, form, far, far + amplitude);
            expectSideDisplay(f, form.Text2, form.Label7, form.Label8, form.Label18,
                              far + amplitude);
            for (std::string_view untouched : {"HScroll6.", "HScroll1.", "Text3.", "Text4.",
                                               "Text9.", "Text10.", "Label19.", "Label20."}) {
                f.expect(std::string("writes to ") + std::string(untouched) + " after a refusal",
                         countPrefix(journal, untouched), 0L);
            }
        }
    }
}

void expectTargetChange(Findings& f, const Form& form, const Expected& after) {
    const int units = after.value[Target];
    const double target = UnitsToDiopters(static_cast<ScrollUnits>(units));
    f.expect("Line6.X1", form.Line6.x1(), unitsToX(units));
    f.expect("Line6.X2", form.Line6.x2(), unitsToX(units));
    expectShown(f, form.Line6);
    expectShown(f, form.Text5);
    f.expect("Text5.Text", form.Text5.text(), DistanceText(target).text);
    f.expect("Label9.Visible", form.Label9.visible(), units > 30);
    f.expect("Label13.Visible", form.Label13.visible(), units > 30);
    expectShown(f, form.Label10[1]);
    expectShown(f, form.Text4);
    expectShown(f, form.Label11[1]);
    f.expect("Text4.Text", form.Text4.text(),
             RangeReadout(UnitsToDiopters(static_cast<ScrollUnits>(after.value[Far])),
                          UnitsToDiopters(static_cast<ScrollUnits>(after.value[Near])), target));
    f.expect("Text9.Text", form.Text9.text(), readout(form.Shape4, form));
    f.expect("Text10.Text", form.Text10.text(), readout(form.Shape5, form));
}

void expectDistanceCaption(Findings& f, const Form& form) {
    expectShown(f, form.Label19);
    f.expect("Label19.Left", form.Label19.left(), form.Shape4.left() - 2040.0f);
    f.expect("Label19.Caption", form.Label19.caption(), power(form.Shape4, form.Shape1));
}

void expectNearCaptions(Findings& f, const Form& form) {
    expectShown(f, form.Label20);
    f.expect("Label20.Left", form.Label20.left(), form.Shape5.left() - 2300.0f);
    f.expect("Label20.Caption", form.Label20.caption(), power(form.Shape5, form.Shape1));
    expectShown(f, form.Label23);
}

void expectAdditionCaption(Findings& f, const Form& form) {
    f.expect("Label23.Left", form.Label23.left(), form.Shape5.left() - 2300.0f);
    f.expect("Label23.Caption", form.Label23.caption(), addition(form));
}

void expectClick(Findings& f, const Form& form, const Gesture& gesture, const Expected& after,
                 bool label23WasVisible, const std::vector<std::string>& journal) {
    if (gesture.widget == "Command2") {
        if (after.distanceOn) {
            expectDistanceCaption(f, form);
            expectShown(f, form.Text9);
            expectShown(f, form.Label21);
            f.expect("Text9.Text", form.Text9.text(), readout(form.Shape4, form));
            f.expect("Command2.Caption", form.Command2.caption(),
                     std::string(SpectaclesHandlers::TakeOffDistance));
        } else {
            for (const Widget* widget : {static_cast<const Widget*>(&form.Label19),
                                         static_cast<const Widget*>(&form.Text9),
                                         static_cast<const Widget*>(&form.Label21)}) {
                expectHidden(f, *widget);
            }
            f.expect("Command2.Caption", form.Command2.caption(),
                     std::string(SpectaclesHandlers::PutOnDistance));
            f.expect("Label23.Visible (kept)", form.Label23.visible(), label23WasVisible);
        }
    } else if (gesture.widget == "Command3") {
        if (after.nearOn) {
            expectNearCaptions(f, form);
            expectAdditionCaption(f, form);
            expectShown(f, form.Text10);
            expectShown(f, form.Label22);
            f.expect("Text10.Text", form.Text10.text(), readout(form.Shape5, form));
            f.expect("Command3.Caption", form.Command3.caption(),
                     std::string(SpectaclesHandlers::TakeOffNear));
        } else {
            for (const Widget* widget : {static_cast<const Widget*>(&form.Label20),
                                         static_cast<const Widget*>(&form.Label23),
                                         static_cast<const Widget*>(&form.Text10),
                                         static_cast<const Widget*>(&form.Label22)}) {
                expectHidden(f, *widget);
            }
            f.expect("Command3.Caption", form.Command3.caption(),
                     std::string(SpectaclesHandlers::PutOnNear));
        }
    } else if (gesture.widget == "CLEAR") {
        for (std::string_view name :
             {"Label15", "Label16", "Label17",    "Label7",     "Label8", "Label18", "Label9",
              "Label13", "Label14", "Label10(1)", "Label11(1)", "Shape1", "Line6",   "Label19",
              "Label20", "Label23", "Text1",      "Text2",      "Text3",  "Text4",   "Text5",
              "Text9",   "Text10",  "Label21",    "Label22"}) {
            expectHidden(f, *form.find(name));
        }
        f.expect("Command2.Caption", form.Command2.caption(),
                 std::string(SpectaclesHandlers::PutOnDistance));
        f.expect("Command3.Caption", form.Command3.caption(),
                 std::string(SpectaclesHandlers::PutOnNear));
        // Clearing only hides; values, positions and texts stay.
        for (const std::string& entry : journal) {
            const bool hides = entry.ends_with(".Visible=0");
            const bool caption =
                entry.starts_with("Command2.Caption=") || entry.starts_with("Command3.Caption=");
            f.expectTrue("clearing wrote " + entry, hides || caption);
        }
    } else if (gesture.widget == "Command1") {
        f.expect("writes when printing", journal.size(), std::size_t{0});
    }
}

// Runs one gesture and returns every broken promise.
std::vector<std::string> perform(Window& window, const Expected& before, const Gesture& gesture) {
    const Expected after = advance(before, gesture);
    Form& form = window.form;
    const bool shape1WasVisible = form.Shape1.visible();
    const bool label23WasVisible = form.Label23.visible();
    const std::size_t messagesBefore = window.desktop.messages.size();

    window.takeDeepest();
    form.startJournal();
    execute(window, gesture);
    const std::vector<std::string> journal = form.takeJournal();
    const int deepest = window.takeDeepest();

    Findings f;
    expectAlways(f, window, after);

    // Messages: one exactly when the near point is refused.
    const auto& messages = window.desktop.messages;
    f.expect("messages shown", messages.size() - messagesBefore,
             static_cast<std::size_t>(after.messages - before.messages));
    for (std::size_t i = messagesBefore; i < messages.size(); ++i) {
        f.expect("message", messages[i], std::string(NoRangeMessage));
    }
    // A notice, not a message, exactly when a far point or amplitude stops short.
    f.expect("notice given", !form.takeNotice().empty(), after.notices != before.notices);

    // Cascades end: a bounded number of writes, each scroll value written at
    // most twice, nesting no deeper than far point, amplitude, near point.
    f.expectTrue("more than 200 writes for one gesture", journal.size() < 200);
    for (const auto& info : Bars) {
        const long writes = countPrefix(journal, std::string(info.name) + ".Value=");
        f.expectTrue(std::string(info.name) + ".Value written " + std::to_string(writes) + " times",
                     writes <= 2);
    }
    f.expectTrue("change handlers nested " + std::to_string(deepest) + " deep", deepest <= 3);

    if (gesture.kind == Gesture::Kind::Click) {
        expectClick(f, form, gesture, after, label23WasVisible, journal);
        return f.problems();
    }
    const int bar = barIndex(gesture.widget);
    const int given = valueAfter(gesture, bar, before.value[bar]);
    if (given == before.value[bar]) {
        f.expect("writes for a gesture that changes nothing", journal.size(), std::size_t{0});
        return f.problems();
    }
    // The handler runs on the value the user gave.
    f.expect("first write", journal.empty() ? std::string() : journal.front(),
             std::string(Bars[bar].name) + ".Value=" + std::to_string(given));
    switch (bar) {
    case Far:
    case Amplitude:
    case Near:
        expectEyeChange(f, form, bar, before, after, shape1WasVisible, journal);
        break;
    case Target:
        expectTargetChange(f, form, after);
        break;
    case DistanceLens:
        expectDistanceCaption(f, form);
        f.expect("Text9.Text", form.Text9.text(), readout(form.Shape4, form));
        expectAdditionCaption(f, form);
        f.expect("Label23.Visible (kept)", form.Label23.visible(), label23WasVisible);
        break;
    case NearLens:
        expectNearCaptions(f, form);
        expectAdditionCaption(f, form);
        f.expect("Text10.Text", form.Text10.text(), readout(form.Shape5, form));
        break;
    default:
        break;
    }
    return f.problems();
}

std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        text += "\n  " + problem;
    }
    return text;
}

// --- Generating gestures ----------------------------------------------------------------

// Values worth trying on a scroll bar beyond its ends: the places where the
// coupling of far point, amplitude and near point changes its behaviour.
std::vector<int> edgesFor(const Expected& s, int bar) {
    const auto& v = s.value;
    switch (bar) {
    case Far:
        return {NearPointMax - v[Amplitude], NearPointMax - v[Amplitude] + 1, v[Near], v[Near] + 1};
    case Amplitude:
        return {NearPointMax - v[Far], NearPointMax - v[Far] + 1, v[Near] - v[Far]};
    case Near:
        return {v[Far] - 1, v[Far], v[Far] + 1, v[Far] + v[Amplitude]};
    default:
        return {v[bar] - 1, v[bar] + 1};
    }
}

rc::Gen<Gesture> gestureFor(const Expected& s) {
    return rc::gen::exec([s] {
        std::vector<int> movable;
        for (int bar = 0; bar < BarCount; ++bar) {
            if (barMovable(s, bar)) {
                movable.push_back(bar);
            }
        }
        Gesture gesture;
        const int kind = *rc::gen::weightedElement<int>({{5, 0}, {4, 1}, {2, 2}});
        if (kind == 2) {
            gesture.kind = Gesture::Kind::Click;
            gesture.widget = std::string(*rc::gen::elementOf(SequenceButtons));
            return gesture;
        }
        const int bar = *rc::gen::elementOf(movable);
        gesture.widget = std::string(Bars[bar].name);
        if (kind == 1) {
            gesture.kind = Gesture::Kind::Step;
            gesture.amount = *rc::gen::elementOf(std::vector<int>{-4, -1, 1, 4});
            return gesture;
        }
        gesture.kind = Gesture::Kind::Set;
        const BarInfo& info = Bars[bar];
        std::vector<int> edges;
        for (int value : edgesFor(s, bar)) {
            edges.push_back(std::clamp(value, info.min, info.max));
        }
        gesture.amount = *rc::gen::weightedOneOf<int>({
            {2, rc::gen::just(info.min)},
            {2, rc::gen::just(info.max)},
            {3, rc::gen::elementOf(edges)},
            {5, rc::gen::inRange(info.min, info.max + 1)},
        });
        return gesture;
    });
}

using GestureCommandBase = rc::state::Command<Expected, Window>;

class GestureCommand final : public GestureCommandBase {
public:
    explicit GestureCommand(Gesture gesture)
        : m_gesture(std::move(gesture)) {}

    void checkPreconditions(const Expected& s) const override { RC_PRE(canPerform(s, m_gesture)); }
    void apply(Expected& s) const override { s = advance(s, m_gesture); }
    void run(const Expected& s, Window& window) const override {
        const auto problems = perform(window, s, m_gesture);
        if (!problems.empty()) {
            RC_FAIL("after the last gesture:" + joined(problems));
        }
    }
    void show(std::ostream& out) const override { out << m_gesture; }

private:
    Gesture m_gesture;
};

rc::Gen<std::shared_ptr<const GestureCommandBase>> commandFor(const Expected& s) {
    return rc::gen::map(gestureFor(s), [](Gesture gesture) {
        return std::shared_ptr<const GestureCommandBase>(
            std::make_shared<const GestureCommand>(std::move(gesture)));
    });
}

RC_GTEST_PROP(GestureSequences, KeepTheWindowConsistent, ()) {
    Window window;
    rc::state::check(Expected{}, window, &commandFor);
}

// --- Fixed sequences ----------------------------------------------------------------------

// Plays gestures one by one with the same checks as the random sequences.
class GestureSequenceTest : public ::testing::Test {
protected:
    void set(std::string_view bar, int value) {
        play({Gesture::Kind::Set, std::string(bar), value});
    }
    void step(std::string_view bar, int amount) {
        play({Gesture::Kind::Step, std::string(bar), amount});
    }
    void click(std::string_view button) { play({Gesture::Kind::Click, std::string(button), 0}); }

    void play(const Gesture& gesture) {
        ASSERT_TRUE(canPerform(m_expected, gesture)) << gesture << " cannot be done here";
        const auto problems = perform(m_window, m_expected, gesture);
        EXPECT_TRUE(problems.empty()) << "after " << gesture << joined(problems);
        m_expected = advance(m_expected, gesture);
    }

    const Form& form() const { return m_window.form; }
    const FakeDesktop& desktop() const { return m_window.desktop; }

private:
    Window m_window;
    Expected m_expected;
};

TEST_F(GestureSequenceTest, StartUpRangesAreTheOnesTheSequencesUse) {
    for (const auto& info : Bars) {
        const auto& bar = form().get<ScrollBar>(info.name);
        EXPECT_EQ(bar.min, info.min) << info.name;
        EXPECT_EQ(bar.max, info.max) << info.name;
        EXPECT_EQ(bar.smallChange, 1) << info.name;
        EXPECT_EQ(bar.largeChange, 4) << info.name;
    }
}

// The near point refused, then a far point whose near point is the refused
// value: the near-point bar does not move, yet the far-point change shows the
// near point on its side and the amplitude.
TEST_F(GestureSequenceTest, FarPointOntoARefusedNearPoint) {
    set("HScroll2", 20);
    set("HScroll1", 8);
    EXPECT_EQ(desktop().messages.size(), 1u);
    step("HScroll1", 1);
    set("HScroll2", 8);
}

// The first far-point move after start lands on the near-point bar's start
// value 50: no nested change, and still the whole near-point display.
TEST_F(GestureSequenceTest, FirstFarPointMoveOntoTheStartNearPoint) {
    set("HScroll1", 38);
    EXPECT_EQ(form().Text2.text(), "20");
    EXPECT_TRUE(form().Label7.visible());
    EXPECT_EQ(form().Text3.text(), "3.00");
}

// The far point and the amplitude stop at the end of the near-point bar, the
// near-point bar stops at its own end, and steps at the ends change nothing.
TEST_F(GestureSequenceTest, NearPointAtItsEndFromEveryBar) {
    set("HScroll1", 78);
    set("HScroll6", 100);
    step("HScroll2", 4);
    step("HScroll1", 1);
    step("HScroll1", -4);
    set("HScroll2", 100);
    step("HScroll6", 1);
    set("HScroll2", 73);
    EXPECT_EQ(form().HScroll6.value(), 26);
    EXPECT_EQ(desktop().messages.size(), 1u) << "73 lies below the far point 74";
}

// Spectacles on, moved, cleared, and on again where they were.
TEST_F(GestureSequenceTest, SpectaclesThroughAClear) {
    click("Command2");
    click("Command3");
    set("HScroll4", 0);
    step("HScroll5", -4);
    set("HScroll1", 50);
    click("CLEAR");
    step("HScroll6", 1);
    click("Command3");
    click("Command2");
    step("HScroll4", 4);
    click("Command1");
    EXPECT_EQ(desktop().pagesPrinted, 1);
}

TEST(ExitButton, EndsTheProgramAndChangesNothing) {
    Window window;
    window.form.startJournal();
    window.form.EXIT.click();
    EXPECT_TRUE(window.form.takeJournal().empty());
    EXPECT_EQ(window.desktop.endRequests, 1);
}

} // namespace
} // namespace vemra

int main(int argc, char** argv) {
    // A fixed seed keeps the normal run repeatable; RC_PARAMS, when given, takes over.
    setenv("RC_PARAMS", "seed=7101 max_success=5000", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
