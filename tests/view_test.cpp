// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt view of the main window under the offscreen platform: the real Qt
// widgets at start-up, the rendered naked-eye bar, and what one user gesture
// on a real scroll bar does to the model.
//
// Expected values are written out here from the window's design (geometry in
// twips, 15 twips to the pixel), not read back from the widget model.

#include "desktop/caption_button.h"
#include "desktop/fonts.h"
#include "desktop/main_window.h"
#include "desktop/model_scroll_bar.h"
#include "desktop/window_image.h"
#include "fake_ports.h"
#include "interaction/interaction.h"
#include "interaction/ports.h"
#include "model/form.h"

#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vemra::test::settle;
using vemra::test::settleUntil;

using namespace vemra;

// Twips per logical pixel. twipsToPixels divides with truncation, e.g. 2850 becomes 190 and 315
// becomes 21.
constexpr int TwipsPerPixel = 15;

QRect twipsToPixels(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

QString qs(std::string_view text) {
    // The size is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Pixel size of a font given in points, at 96 pixels per inch.
int pixelsForPoints(double points) {
    // For example 11.25 pt gives 15 px, 9.75 gives 13, 15.75 gives 21, 14.25 gives 19 and 18 gives
    // 24.
    return qRound(points * 96.0 / 72.0);
}

const QColor Green(0, 255, 0);
const QColor Black(0, 0, 0);

std::string describe(const QColor& colour) {
    return "RGB(" + std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," +
           std::to_string(colour.blue()) + ")";
}

// Fixture joining the model form, a Qt MainWindow built on it and an Interaction sending to a fake
// desktop. Declaration order makes form and port exist before the window and interaction are built
// from them.
class ViewTest : public ::testing::Test {
protected:
    ViewTest()
        : window(form)
        , interaction(form, port, port, port) {}

    template <class T> T* qtWidget(std::string_view name) const {
        // Null when no windowed widget has that name, or when it is not a T, since qobject_cast
        // returns null on a type mismatch.
        return qobject_cast<T*>(window.windowedWidget(name));
    }

    ModelScrollBar& scrollBar(std::string_view name) const {
        auto* bar = qtWidget<ModelScrollBar>(name);
        // Throws rather than returning null, so a misnamed widget fails the test instead of being
        // dereferenced.
        if (bar == nullptr) {
            throw std::logic_error("no scroll bar " + std::string(name));
        }
        return *bar;
    }

    QLineEdit& textBox(std::string_view name) const {
        auto* box = qtWidget<QLineEdit>(name);
        if (box == nullptr) {
            throw std::logic_error("no text box " + std::string(name));
        }
        return *box;
    }

    // Shows the window as the program does and waits until it is active.
    void showAndActivate() {
        window.showCentred();
        window.activateWindow();
        // Waits on the condition rather than assuming it, so later focus and pixel checks see an
        // active, visible window.
        ASSERT_TRUE(settleUntil([this] {
            return window.isVisible() && QApplication::activeWindow() == &window;
        })) << "the window never became active";
    }

    // Brings a scroll bar to a value through the model (handlers run) and the
    // view up to date, as if an earlier gesture had put it there.
    void prepare(std::string_view bar, int value) {
        // The model's setValue runs the handlers. syncFromModel then copies the results into the
        // Qt widgets, and settle processes the pending events.
        form.get<ScrollBar>(bar).setValue(value);
        window.syncFromModel();
        settle();
    }

    // Writes of the model since the journal was started that begin with `prefix`.
    static long countWrites(const std::vector<std::string>& journal, std::string_view prefix) {
        // substr clamps at the entry's length, so entries shorter than the prefix simply don't
        // match.
        return std::count_if(journal.begin(), journal.end(), [prefix](const std::string& entry) {
            return std::string_view(entry).substr(0, prefix.size()) == prefix;
        });
    }

    Form form;
    FakeDesktop port;
    MainWindow window;
    Interaction interaction;
};

// --- The window itself --------------------------------------------------------

TEST_F(ViewTest, WindowIsFixedSizeWithTitleAndOnlyACloseBox) {
    EXPECT_EQ(window.size(), QSize(971, 627));
    EXPECT_EQ(window.minimumSize(), QSize(971, 627));
    EXPECT_EQ(window.maximumSize(), QSize(971, 627));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("調節力Vemra"));

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Window));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));

    showAndActivate();
    EXPECT_EQ(window.size(), QSize(971, 627)) << "showing must not resize the window";
}

// --- Windowed widgets at start-up --------------------------------------------

enum class QtKind { Button, TextBox, ScrollBar, Frame };

struct PlacedWidget {
    std::string_view name;
    QtKind kind;
    QRect pixels;
    bool visibleAtStart;
};

std::ostream& operator<<(std::ostream& out, const PlacedWidget& widget) {
    return out << widget.name;
}

// Geometry is given in design twips; e.g. Command2 at (240, 5880, 1455, 735) becomes the pixel
// rectangle (16, 392, 97, 49). HScroll4, HScroll5, Text4, Text9 and Text10 start hidden.
const PlacedWidget PlacedWidgets[] = {
    {"Command2", QtKind::Button, twipsToPixels(240, 5880, 1455, 735), true},
    {"Command3", QtKind::Button, twipsToPixels(240, 6840, 1455, 735), true},
    {"CLEAR", QtKind::Button, twipsToPixels(12825, 600, 1200, 840), true},
    {"Command1", QtKind::Button, twipsToPixels(10200, 8325, 1290, 690), true},
    {"EXIT", QtKind::Button, twipsToPixels(12675, 8175, 1365, 840), true},
    {"HScroll1", QtKind::ScrollBar, twipsToPixels(2850, 2250, 2190, 315), true},
    {"HScroll6", QtKind::ScrollBar, twipsToPixels(6000, 1050, 2190, 315), true},
    {"HScroll2", QtKind::ScrollBar, twipsToPixels(6000, 2250, 2190, 315), true},
    {"HScroll3", QtKind::ScrollBar, twipsToPixels(9900, 2250, 2190, 315), true},
    {"HScroll4", QtKind::ScrollBar, twipsToPixels(1875, 6120, 1590, 315), false},
    {"HScroll5", QtKind::ScrollBar, twipsToPixels(1875, 7050, 1590, 315), false},
    {"Text1", QtKind::TextBox, twipsToPixels(4125, 1800, 660, 390), true},
    {"Text2", QtKind::TextBox, twipsToPixels(7230, 1800, 660, 390), true},
    {"Text3", QtKind::TextBox, twipsToPixels(6960, 600, 840, 390), true},
    {"Text5", QtKind::TextBox, twipsToPixels(11400, 1800, 615, 390), true},
    {"Text4", QtKind::TextBox, twipsToPixels(11625, 5550, 765, 390), false},
    {"Text9", QtKind::TextBox, twipsToPixels(11625, 6450, 765, 390), false},
    {"Text10", QtKind::TextBox, twipsToPixels(11625, 7440, 765, 390), false},
    {"Frame3", QtKind::Frame, twipsToPixels(9075, 450, 2340, 1065), true},
};

class PlacedWidgetTest : public ViewTest, public ::testing::WithParamInterface<PlacedWidget> {};

// Checks name lookup both ways, the parent, the Qt class for the kind, then place and visibility.
// These are checked once before showing (through isVisibleTo) and again after.
TEST_P(PlacedWidgetTest, IsANamedQtWidgetAtItsPlaceAndStartVisibility) {
    const PlacedWidget& expected = GetParam();
    QWidget* view = window.windowedWidget(expected.name);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), qs(expected.name));
    EXPECT_EQ(window.findChild<QWidget*>(qs(expected.name)), view)
        << "the object name must lead to the same widget";
    EXPECT_EQ(view->parentWidget(), &window);

    switch (expected.kind) {
    case QtKind::Button:
        EXPECT_NE(qobject_cast<CaptionButton*>(view), nullptr);
        break;
    case QtKind::TextBox:
        EXPECT_NE(qobject_cast<QLineEdit*>(view), nullptr);
        break;
    case QtKind::ScrollBar: {
        auto* bar = qobject_cast<ModelScrollBar*>(view);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->orientation(), Qt::Horizontal);
        break;
    }
    // A frame is checked only for name, place and visibility.
    case QtKind::Frame:
        break;
    }

    EXPECT_EQ(view->geometry(), expected.pixels);
    EXPECT_EQ(view->isVisibleTo(&window), expected.visibleAtStart);

    showAndActivate();
    EXPECT_EQ(view->isVisible(), expected.visibleAtStart);
    EXPECT_EQ(view->geometry(), expected.pixels) << "showing must not move or resize it";
}

// The widget name becomes the test name, so each entry must be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Inventory, PlacedWidgetTest, ::testing::ValuesIn(PlacedWidgets),
                         [](const ::testing::TestParamInfo<PlacedWidget>& info) {
                             return std::string(info.param.name);
                         });

struct ScrollBarStart {
    std::string_view name;
    int min;
    int max;
    int value;
};

std::ostream& operator<<(std::ostream& out, const ScrollBarStart& bar) {
    return out << bar.name;
}

// HScroll3's range starts at 30, the 0 D place of the other bars. HScroll1 ends at 78, the other
// bars at 100.
const ScrollBarStart ScrollBarStarts[] = {
    {"HScroll1", 0, 78, 30},  {"HScroll6", 0, 100, 12}, {"HScroll2", 0, 100, 50},
    {"HScroll3", 30, 78, 38}, {"HScroll4", 0, 100, 30}, {"HScroll5", 0, 100, 34},
};

class ScrollBarStartTest : public ViewTest, public ::testing::WithParamInterface<ScrollBarStart> {};

TEST_P(ScrollBarStartTest, RangeStepsValueAndNoTracking) {
    const ScrollBarStart& expected = GetParam();
    const ModelScrollBar& bar = scrollBar(expected.name);
    EXPECT_EQ(bar.minimum(), expected.min);
    EXPECT_EQ(bar.maximum(), expected.max);
    EXPECT_EQ(bar.value(), expected.value);
    EXPECT_EQ(bar.sliderPosition(), expected.value);
    EXPECT_EQ(bar.singleStep(), 1);
    // A page step of 4 matches the page-key and trough gestures below, which expect moves of four
    // units.
    EXPECT_EQ(bar.pageStep(), 4);
    EXPECT_FALSE(bar.hasTracking()) << "a thumb drag must report once, on release";
    // Every scroll bar must be reachable with Tab.
    EXPECT_NE(bar.focusPolicy() & Qt::TabFocus, 0);
}

INSTANTIATE_TEST_SUITE_P(Inventory, ScrollBarStartTest, ::testing::ValuesIn(ScrollBarStarts),
                         [](const ::testing::TestParamInfo<ScrollBarStart>& info) {
                             return std::string(info.param.name);
                         });

struct ButtonStart {
    std::string_view name;
    std::string_view caption;
    std::string_view tooltip;
    std::optional<QColor> face;   // none: the system's button face
    std::optional<double> points; // none: the default dialog font
    bool bold;
};

std::ostream& operator<<(std::ostream& out, const ButtonStart& button) {
    return out << button.name;
}

// The spaces in the first three captions are ideographic (U+3000); the one
// in the EXIT caption is ASCII.
const ButtonStart ButtonStarts[] = {
    {"Command2", "\u3000遠用眼鏡\u3000かける", "", QColor(255, 255, 0), 11.25, true},
    {"Command3", "\u3000近用眼鏡\u3000かける", "", QColor(255, 128, 255), 11.25, true},
    {"CLEAR", "\u3000画面クリア\u3000START", "新しいデータを入力するため画面をクリアします",
     std::nullopt, std::nullopt, false},
    {"Command1", "PRINT", "現在の画像をプリントアウトします", QColor(0, 255, 0), 9.75, false},
    {"EXIT", "終 了", "プログラムを終了します", std::nullopt, 9.75, true},
};

class ButtonStartTest : public ViewTest, public ::testing::WithParamInterface<ButtonStart> {};

TEST_P(ButtonStartTest, CaptionTooltipFaceAndFont) {
    const ButtonStart& expected = GetParam();
    auto* button = qtWidget<QPushButton>(expected.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), qs(expected.caption));
    EXPECT_EQ(button->toolTip(), qs(expected.tooltip));

    const QColor face = button->palette().color(QPalette::Button);
    // The button's own palette is compared with the application palette for that button. An
    // uncoloured button must keep the style's face exactly.
    const QColor systemFace = QApplication::palette(button).color(QPalette::Button);
    if (expected.face) {
        EXPECT_EQ(face, *expected.face) << describe(face);
    } else {
        EXPECT_EQ(face, systemFace) << describe(face);
    }

    EXPECT_EQ(button->font().bold(), expected.bold);
    if (expected.points) {
        // Pixel size is checked only where the design gives points; CLEAR keeps the default dialog
        // font.
        EXPECT_EQ(button->font().pixelSize(), pixelsForPoints(*expected.points));
    }
    // Every button must be reachable with Tab.
    EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0);
}

INSTANTIATE_TEST_SUITE_P(Inventory, ButtonStartTest, ::testing::ValuesIn(ButtonStarts),
                         [](const ::testing::TestParamInfo<ButtonStart>& info) {
                             return std::string(info.param.name);
                         });

// --- Button faces in pixels ----------------------------------------------------

// The window as it is seen: the widgets paint themselves, focus and pressed
// buttons included.
QImage renderOnScreen(MainWindow& window, qreal ratio) {
    // The image holds ratio times as many device pixels. The device pixel ratio lets the widgets
    // paint in logical coordinates, and the final RGB32 conversion drops alpha.
    QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    window.render(&image);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The picture that goes to the printer, painted at the given pixel ratio.
QImage renderForPrinting(const MainWindow& window, qreal ratio) {
    // White like paper. paintWindow paints the window's picture rather than letting each widget
    // paint itself, which is why focus and pressed states are expected not to show in it.
    QImage image(window.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintWindow(painter, window);
    painter.end();
    return image;
}

bool closeTo(const QColor& a, const QColor& b, int tolerance) {
    // Per-channel tolerance on red, green and blue; alpha is ignored.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Places a few logical pixels inside a button's edges, clear of its caption:
// near each corner and halfway down each side.
std::vector<QPoint> probesInside(const QRect& button) {
    // The inset keeps probes off the border. For the rectangle (16, 392, 97, 49), right() is 112
    // and bottom() 440, so x is 20 and 108, and y is 396, 416 and 436.
    constexpr int Inset = 4;
    const int left = button.left() + Inset;
    const int right = button.right() - Inset;
    const int top = button.top() + Inset;
    const int bottom = button.bottom() - Inset;
    const int middle = button.center().y();
    return {{left, top},     {right, top},   {left, bottom},
            {right, bottom}, {left, middle}, {right, middle}};
}

// Probes every place of a button in an image of `ratio` device pixels per
// logical pixel; returns the places whose colour is off.
std::vector<std::string> offColour(const QImage& image, qreal ratio, const QRect& button,
                                   const QColor& expected, int tolerance) {
    std::vector<std::string> off;
    for (const QPoint& p : probesInside(button)) {
        // Logical to device pixels: at ratio 2 the probe (20, 396) reads the pixel at (40, 792).
        const int x = qRound(p.x() * ratio);
        const int y = qRound(p.y() * ratio);
        const QColor actual = QColor(image.pixel(x, y)).toRgb();
        if (!closeTo(actual, expected, tolerance)) {
            off.push_back("(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ") is " +
                          describe(actual));
        }
    }
    return off;
}

enum class Picture { Screen, Printed };

struct FaceCase {
    const char* name;
    Picture picture;
    qreal ratio;
};

std::ostream& operator<<(std::ostream& out, const FaceCase& c) {
    return out << c.name;
}

class ButtonFaceTest : public ViewTest, public ::testing::WithParamInterface<FaceCase> {
protected:
    // Renders again on each call, so each picture shows the focus and pressed state set just
    // before.
    QImage picture() {
        const FaceCase& c = GetParam();
        return c.picture == Picture::Screen ? renderOnScreen(window, c.ratio)
                                            : renderForPrinting(window, c.ratio);
    }
};

// The coloured buttons match the bars and readouts of their colour: a few
// pixels inside the edge the face is exactly its colour, at rest, with the
// focus and pressed. The other buttons keep the style's face.
TEST_P(ButtonFaceTest, ColouredFacesAreExactlyTheirColour) {
    const FaceCase& c = GetParam();
    showAndActivate();
    for (const ButtonStart& start : ButtonStarts) {
        SCOPED_TRACE(std::string(start.name));
        auto* button = qtWidget<QPushButton>(start.name);
        ASSERT_NE(button, nullptr);
        // Buttons without a designed colour are compared with the style's own face.
        const QColor face =
            start.face.value_or(QApplication::palette(button).color(QPalette::Button));
        // The style shades its own face a little from top to bottom.
        const int tolerance = start.face ? 8 : 24;

        std::vector<std::string> off =
            offColour(picture(), c.ratio, button->geometry(), face, tolerance);
        EXPECT_TRUE(off.empty()) << "at rest: " << ::testing::PrintToString(off);

        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(settleUntil([button] { return button->hasFocus(); }));
        off = offColour(picture(), c.ratio, button->geometry(), face, tolerance);
        EXPECT_TRUE(off.empty()) << "with the focus: " << ::testing::PrintToString(off);

        // setDown paints the pressed look without a click, so no handler runs.
        button->setDown(true);
        off = offColour(picture(), c.ratio, button->geometry(), face, tolerance);
        button->setDown(false);
        EXPECT_TRUE(off.empty()) << "pressed: " << ::testing::PrintToString(off);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ButtonFaceTest,
                         ::testing::Values(FaceCase{"OnScreen", Picture::Screen, 1.0},
                                           FaceCase{"OnScreenTwice", Picture::Screen, 2.0},
                                           FaceCase{"Printed", Picture::Printed, 1.0},
                                           FaceCase{"PrintedTwice", Picture::Printed, 2.0}),
                         [](const ::testing::TestParamInfo<FaceCase>& info) {
                             return std::string(info.param.name);
                         });

// Focus and pressing show on a coloured button without changing its face colour.
TEST_F(ViewTest, ColouredButtonShowsFocusAndPressOnScreenOnly) {
    showAndActivate();
    auto* button = qtWidget<QPushButton>("Command2");
    const QRect area = button->geometry();
    // The screen image at rest, cropped to the button, serves as reference for the focused,
    // pressed and printed pictures.
    const QImage atRest = renderOnScreen(window, 1.0).copy(area);

    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(settleUntil([button] { return button->hasFocus(); }));
    const QImage focused = renderOnScreen(window, 1.0).copy(area);
    EXPECT_NE(focused, atRest) << "the focus does not show";
    button->setDown(true);
    const QImage pressed = renderOnScreen(window, 1.0).copy(area);
    button->setDown(false);
    EXPECT_NE(pressed, focused) << "pressing does not show";

    // The printed button must match its resting screen image pixel for pixel, at ratio 1.
    EXPECT_EQ(renderForPrinting(window, 1.0).copy(area), atRest)
        << "the printed button must look as it does at rest";
}

struct TextBoxStart {
    std::string_view name;
    QColor background;
    std::optional<QColor> text; // none: the default text colour
    double points;
    bool tabStop;
};

std::ostream& operator<<(std::ostream& out, const TextBoxStart& box) {
    return out << box.name;
}

// Only Text4, Text9 and Text10 are Tab stops. Text9 and Text10 keep the default text colour,
// checked as black.
const TextBoxStart TextBoxStarts[] = {
    {"Text1", QColor(0, 255, 0), QColor(0, 0, 255), 15.75, false},
    {"Text2", QColor(0, 255, 0), QColor(0, 0, 255), 15.75, false},
    {"Text3", QColor(0, 255, 255), QColor(0, 0, 255), 18, false},
    {"Text5", QColor(0, 255, 255), QColor(0, 0, 255), 15.75, false},
    {"Text4", QColor(0, 255, 0), QColor(0, 0, 255), 15.75, true},
    {"Text9", QColor(255, 255, 0), std::nullopt, 14.25, true},
    {"Text10", QColor(255, 0, 255), std::nullopt, 14.25, true},
};

class TextBoxStartTest : public ViewTest, public ::testing::WithParamInterface<TextBoxStart> {};

TEST_P(TextBoxStartTest, EmptyColouredAndTabStopAsDesigned) {
    const TextBoxStart& expected = GetParam();
    const QLineEdit& box = textBox(expected.name);
    EXPECT_TRUE(box.text().isEmpty()) << box.text().toStdString();
    EXPECT_FALSE(box.isReadOnly()) << "the user may type into it";
    EXPECT_TRUE(box.alignment().testFlag(Qt::AlignLeft));

    EXPECT_EQ(box.palette().color(QPalette::Base), expected.background)
        << describe(box.palette().color(QPalette::Base));
    EXPECT_EQ(box.palette().color(QPalette::Text), expected.text.value_or(Black))
        << describe(box.palette().color(QPalette::Text));
    EXPECT_TRUE(box.font().bold());
    // Font size is checked in pixels, through pixelsForPoints.
    EXPECT_EQ(box.font().pixelSize(), pixelsForPoints(expected.points));

    EXPECT_EQ((box.focusPolicy() & Qt::TabFocus) != 0, expected.tabStop);
}

INSTANTIATE_TEST_SUITE_P(Inventory, TextBoxStartTest, ::testing::ValuesIn(TextBoxStarts),
                         [](const ::testing::TestParamInfo<TextBoxStart>& info) {
                             return std::string(info.param.name);
                         });

// --- Keyboard focus -------------------------------------------------------------

class FocusTest : public ViewTest {
protected:
    static std::string focusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus == nullptr ? "<none>" : focus->objectName().toStdString();
    }

    // Presses Tab `count` times and returns the name of each widget reached.
    std::vector<std::string> tabThrough(int count) {
        std::vector<std::string> reached;
        for (int i = 0; i < count; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr) {
                reached.emplace_back("<none>");
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(focus, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
            // The release goes to whichever widget has the focus after the press, since the press
            // may already have moved it.
            QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
            settle();
            reached.push_back(focusName());
        }
        return reached;
    }
};

TEST_F(FocusTest, FarPointBarHoldsFocusAtStartAndTabSkipsHiddenAndNonStopBoxes) {
    showAndActivate();
    EXPECT_EQ(focusName(), "HScroll1");

    // Text4, HScroll4, HScroll5, Text9 and Text10 are hidden at start; Text1,
    // Text2, Text3 and Text5 are never Tab stops.
    EXPECT_EQ(tabThrough(9),
              std::vector<std::string>({"HScroll2", "EXIT", "Command1", "HScroll3", "CLEAR",
                                        "HScroll6", "Command2", "Command3", "HScroll1"}));
}

TEST_F(FocusTest, TabOrderWithEveryWidgetShown) {
    // Showing the hidden widgets in the model and syncing adds them to the chain. Fourteen presses
    // then wrap back to HScroll1.
    for (std::string_view name : {"Text4", "HScroll4", "HScroll5", "Text9", "Text10"}) {
        form.find(name)->setVisible(true);
    }
    window.syncFromModel();
    showAndActivate();
    ASSERT_EQ(focusName(), "HScroll1");

    EXPECT_EQ(tabThrough(14),
              std::vector<std::string>({"HScroll2", "EXIT", "Command1", "HScroll3", "Text4",
                                        "HScroll4", "HScroll5", "Text9", "Text10", "CLEAR",
                                        "HScroll6", "Command2", "Command3", "HScroll1"}));
}

// --- Which scroll bar has the focus ---------------------------------------------

QRect devicePixels(const QRect& logical, qreal ratio) {
    // Rounds each field after scaling, e.g. ratio 2 doubles every coordinate.
    return {qRound(logical.x() * ratio), qRound(logical.y() * ratio),
            qRound(logical.width() * ratio), qRound(logical.height() * ratio)};
}

int differingPixels(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    // Bounds are inclusive, through QRect's right and bottom, so both images must hold every pixel
    // of the area.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

class ScrollBarFocusTest : public FocusTest, public ::testing::WithParamInterface<qreal> {};

// A keyboard user sees which bar the arrow, page, Home and End keys will
// move; the printed page shows no focus at all.
TEST_P(ScrollBarFocusTest, ShowsOnScreenWhichBarHasTheFocusButNotInPrint) {
    const qreal ratio = GetParam();
    showAndActivate();
    ModelScrollBar& farPoint = scrollBar("HScroll1");
    ModelScrollBar& nearPoint = scrollBar("HScroll2");

    ASSERT_EQ(focusName(), "HScroll1");
    // Screen and printed pictures are taken with the focus on the far-point bar, then again with
    // it on the near-point bar.
    const QImage onFar = renderOnScreen(window, ratio);
    const QImage printedOnFar = renderForPrinting(window, ratio);
    nearPoint.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(settleUntil([] { return focusName() == "HScroll2"; }));
    const QImage onNear = renderOnScreen(window, ratio);
    const QImage printedOnNear = renderForPrinting(window, ratio);

    // The mark runs along the bar: at least as many pixels as the bar is long.
    for (const ModelScrollBar* bar : {&farPoint, &nearPoint}) {
        // Each bar's area must differ in at least as many device pixels as the area is wide, i.e.
        // a mark along its length.
        const QRect area = devicePixels(bar->geometry(), ratio);
        EXPECT_GE(differingPixels(onFar, onNear, area), area.width())
            << bar->objectName().toStdString() << " looks the same with and without the focus";
    }
    // Nothing else changes with the focus.
    const QRect farArea = devicePixels(farPoint.geometry(), ratio);
    const QRect nearArea = devicePixels(nearPoint.geometry(), ratio);
    int elsewhere = 0;
    for (int y = 0; y < onFar.height(); ++y) {
        for (int x = 0; x < onFar.width(); ++x) {
            // Pixels outside both bar areas must be identical in the two screen pictures.
            if (!farArea.contains(x, y) && !nearArea.contains(x, y)) {
                elsewhere += onFar.pixel(x, y) != onNear.pixel(x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(elsewhere, 0) << "pixels away from the two bars changed with the focus";

    // Printed pictures must not change with the focus at all.
    EXPECT_EQ(printedOnFar, printedOnNear) << "the focus shows on the printed page";
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, ScrollBarFocusTest, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<qreal>& info) {
                             return info.param == 1.0 ? std::string("Once") : std::string("Twice");
                         });

// --- Return and Enter on a focused button --------------------------------------

struct EnterKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

std::ostream& operator<<(std::ostream& out, const EnterKey& key) {
    return out << key.name;
}

void sendKey(QWidget* to, QEvent::Type type, const EnterKey& key, quint64 timestamp,
             bool autoRepeat = false) {
    // Sent with empty text and the given repeat flag. The timestamp carries the held key's timing
    // to whatever reads it.
    QKeyEvent event(type, key.key, key.modifiers, QString(), autoRepeat);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(to, &event);
}

// A key held down from `start` and let go at `end`, as an X server repeats it:
// after a delay, a release and a press with one timestamp, again and again.
// Qt marks some of the repeats as such and misses others; so do these.
void holdKey(QWidget* to, const EnterKey& key, quint64 start, quint64 end) {
    // Held from 1000 to 2000, repeats begin at 1600 and come every 40 ms up to 1960. That makes
    // ten release-press pairs, the first unmarked and then alternating, followed by the final
    // release at 2000.
    sendKey(to, QEvent::KeyPress, key, start);
    bool marked = false;
    for (quint64 t = start + 600; t < end; t += 40) {
        sendKey(to, QEvent::KeyRelease, key, t, marked);
        sendKey(to, QEvent::KeyPress, key, t, marked);
        marked = !marked;
    }
    sendKey(to, QEvent::KeyRelease, key, end);
}

class EnterKeyTest : public FocusTest, public ::testing::WithParamInterface<EnterKey> {};

// Each press clicks once; held down, the keyboard's repeats click no more.
TEST_P(EnterKeyTest, PressesTheFocusedButtonOncePerKeyPress) {
    const EnterKey& key = GetParam();
    showAndActivate();
    // Five buttons, each pressed twice. The clicked connection counts the clicks of the current
    // button.
    for (std::string_view name : {"Command2", "Command3", "Command1", "CLEAR", "EXIT"}) {
        SCOPED_TRACE(std::string(name));
        auto* button = qtWidget<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(settleUntil([name] { return focusName() == name; }));
        int clicks = 0;
        // The lambda holds clicks by reference, so it is disconnected before clicks goes out of
        // scope at the end of each pass.
        const QMetaObject::Connection counting =
            QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

        holdKey(button, key, 1000, 2000);
        settle();
        EXPECT_EQ(clicks, 1) << "one key press held down";

        // A separate press and release, later than the held key's release, must click again.
        sendKey(button, QEvent::KeyPress, key, 2100);
        sendKey(button, QEvent::KeyRelease, key, 2180);
        settle();
        EXPECT_EQ(clicks, 2) << "a second key press";
        QObject::disconnect(counting);
    }
    // Through to the handlers: two pages printed, two requests to end.
    EXPECT_EQ(port.pagesPrinted, 2);
    EXPECT_EQ(port.endRequests, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterKeyTest,
    ::testing::Values(EnterKey{"Return", Qt::Key_Return, Qt::NoModifier},
                      EnterKey{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier}),
    [](const ::testing::TestParamInfo<EnterKey>& info) { return std::string(info.param.name); });

// Return held on a button whose click opens a message must not answer the
// message with its repeats; a fresh press does.
TEST_F(ViewTest, HeldReturnDoesNotAnswerAMessage) {
    showAndActivate();
    const EnterKey returnKey{"Return", Qt::Key_Return, Qt::NoModifier};
    bool openAfterRepeats = false;
    bool closedByFreshPress = false;
    // A zero timer fires once showMessage's modal loop runs, when the message box is the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        // The repeats of a Return pressed before the message opened, then its release.
        for (quint64 t = 1600; t < 2000; t += 40) {
            // t % 80 == 0 marks every other repeat, starting with the one at 1600, as holdKey
            // does.
            sendKey(ok, QEvent::KeyRelease, returnKey, t, t % 80 == 0);
            sendKey(ok, QEvent::KeyPress, returnKey, t, t % 80 == 0);
        }
        sendKey(ok, QEvent::KeyRelease, returnKey, 2000);
        settle();
        openAfterRepeats = box->isVisible();
        sendKey(ok, QEvent::KeyPress, returnKey, 2500);
        sendKey(ok, QEvent::KeyRelease, returnKey, 2580);
        settle();
        closedByFreshPress = !box->isVisible();
        // Closes the box whatever happened, so showMessage returns.
        box->done(QMessageBox::Ok); // ends the test in any case
    });
    // Blocks in the message box until the timer's code closes it.
    window.showMessage("調節域がありません");
    EXPECT_TRUE(openAfterRepeats) << "the repeats of a held Return answered the message";
    EXPECT_TRUE(closedByFreshPress) << "a fresh Return did not answer the message";
}

// --- The naked-eye bar as rendered ----------------------------------------------

QColor pixelAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y)).toRgb();
}

TEST_F(ViewTest, NakedEyeBarIsDrawnGreenWithABlackBorderWhereTheFarPointPutsIt) {
    showAndActivate();

    // Hidden at start: no naked-eye green where the bar lies in the start-up layout.
    {
        // The size check guarantees that the pixel coordinates below lie inside the image.
        const QImage image = window.grab().toImage();
        ASSERT_EQ(image.size(), QSize(971, 627));
        // The start-up place at 6075 twips, 1815 wide.
        const QRect startPlace = twipsToPixels(6075, 5175, 1815, 390);
        int greenPixels = 0;
        for (int y = startPlace.top(); y <= startPlace.bottom(); ++y) {
            for (int x = startPlace.left(); x <= startPlace.right(); ++x) {
                greenPixels += pixelAt(image, x, y) == Green ? 1 : 0;
            }
        }
        EXPECT_EQ(greenPixels, 0) << "the naked-eye bar must be hidden at start";
    }

    // The far point to +3 D (42 units) through the real scroll bar; with the
    // amplitude of 3 D the bar runs from +3 D to +6 D.
    scrollBar("HScroll1").setValue(42);
    settle();
    ASSERT_EQ(form.HScroll1.value(), 42);

    const QImage image = window.grab().toImage();
    ASSERT_EQ(image.size(), QSize(971, 627));
    // Expected bar in pixels: 7275 / 15 = 485 to 9090 / 15 = 606 (exclusive), and 345 to 5565 / 15
    // = 371 (exclusive). 7275 is 5475 + 12 × 150, the +3 D place.
    const int left = 7275 / TwipsPerPixel;
    const int right = (7275 + 1815) / TwipsPerPixel; // exclusive
    const int top = 5175 / TwipsPerPixel;
    const int bottom = (5175 + 390) / TwipsPerPixel; // exclusive
    int wrongPixels = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The outermost one-pixel ring must be black, everything inside it green.
            const bool border = x == left || x == right - 1 || y == top || y == bottom - 1;
            const QColor expected = border ? Black : Green;
            const QColor actual = pixelAt(image, x, y);
            // Every wrong pixel is counted, but only the first five are reported one by one.
            if (actual != expected && ++wrongPixels <= 5) {
                ADD_FAILURE() << "pixel (" << x << "," << y << ") is " << describe(actual)
                              << ", expected " << describe(expected);
            }
        }
    }
    EXPECT_EQ(wrongPixels, 0);
    EXPECT_EQ(pixelAt(image, left, (top + bottom) / 2), Black);
    // Three pixels left of the bar and two past its exclusive end must not be green.
    EXPECT_NE(pixelAt(image, left - 3, (top + bottom) / 2), Green)
        << "the bar must start at the far point";
    EXPECT_NE(pixelAt(image, right + 2, (top + bottom) / 2), Green)
        << "the bar must end at the near point";
    // The start-up place left of the new bar is free of green again.
    EXPECT_NE(pixelAt(image, 6075 / TwipsPerPixel + 5, (top + bottom) / 2), Green);

    // 100 / 3 cm for the +3 D far point and 100 / 6 for the +6 D near point. HScroll2 at 54 is 30
    // + 24 units, that is 6 D.
    EXPECT_EQ(textBox("Text1").text(), QStringLiteral("33.3333333333333"));
    EXPECT_EQ(textBox("Text2").text(), QStringLiteral("16.6666666666667"));
    EXPECT_EQ(scrollBar("HScroll2").value(), 54);
    EXPECT_EQ(form.HScroll2.value(), 54);
}

// --- One gesture, one change --------------------------------------------------

struct Gesture {
    std::string_view description;
    std::string_view bar;
    int start;
    std::function<void(ModelScrollBar&)> perform;
    int expectedDelta;
    bool eitherDirection; // the design fixes the size of the step, not its direction
};

std::ostream& operator<<(std::ostream& out, const Gesture& gesture) {
    return out << gesture.description;
}

void pressKey(ModelScrollBar& bar, Qt::Key key) {
    // Press and release go straight to the bar, whether or not it has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &release);
}

void act(ModelScrollBar& bar, QAbstractSlider::SliderAction action) {
    // Performs the slider action as an arrow button or trough click would, stepping by the single
    // or page step.
    bar.triggerAction(action);
}

// The arrow keys move the value the way the arrow buttons do: the right arrow
// towards Max, the left arrow towards Min.
const Gesture Gestures[] = {
    {"RightArrowOfFarPoint", "HScroll1", 30,
     [](ModelScrollBar& bar) { act(bar, QAbstractSlider::SliderSingleStepAdd); }, 1, false},
    {"LeftArrowOfFarPoint", "HScroll1", 30,
     [](ModelScrollBar& bar) { act(bar, QAbstractSlider::SliderSingleStepSub); }, -1, false},
    {"TroughClickOfFarPoint", "HScroll1", 30,
     [](ModelScrollBar& bar) { act(bar, QAbstractSlider::SliderPageStepAdd); }, 4, false},
    {"RightKeyOnFarPoint", "HScroll1", 30,
     [](ModelScrollBar& bar) { pressKey(bar, Qt::Key_Right); }, 1, false},
    {"LeftKeyOnFarPoint", "HScroll1", 30, [](ModelScrollBar& bar) { pressKey(bar, Qt::Key_Left); },
     -1, false},
    {"PageKeyOnFarPoint", "HScroll1", 30,
     [](ModelScrollBar& bar) { pressKey(bar, Qt::Key_PageUp); }, 4, true},
    {"ArrowOfAmplitude", "HScroll6", 12,
     [](ModelScrollBar& bar) { act(bar, QAbstractSlider::SliderSingleStepAdd); }, 1, false},
    {"ArrowOfNearPoint", "HScroll2", 42,
     [](ModelScrollBar& bar) { act(bar, QAbstractSlider::SliderSingleStepAdd); }, 1, false},
    {"ArrowAtTheEndOfFarPoint", "HScroll1", 78,
     [](ModelScrollBar& bar) { act(bar, QAbstractSlider::SliderSingleStepAdd); }, 0, false},
    {"ArrowAtTheStartOfAmplitude", "HScroll6", 0,
     [](ModelScrollBar& bar) { act(bar, QAbstractSlider::SliderSingleStepSub); }, 0, false},
};

class GestureTest : public ViewTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(GestureTest, ChangesTheModelExactlyOnce) {
    const Gesture& gesture = GetParam();
    // Prepares only when needed; HScroll1 starts at 30, so most cases run from the start-up state.
    if (form.get<ScrollBar>(gesture.bar).value() != gesture.start) {
        prepare(gesture.bar, gesture.start);
    }
    ModelScrollBar& bar = scrollBar(gesture.bar);
    ASSERT_EQ(bar.value(), gesture.start);

    // The journal records model writes between startJournal and takeJournal as
    // "Name.Property=value" strings, which the checks below match by prefix.
    form.startJournal();
    gesture.perform(bar);
    settle();
    const std::vector<std::string> journal = form.takeJournal();

    const int delta = form.get<ScrollBar>(gesture.bar).value() - gesture.start;
    if (gesture.eitherDirection) {
        EXPECT_EQ(std::abs(delta), gesture.expectedDelta);
    } else {
        EXPECT_EQ(delta, gesture.expectedDelta);
    }
    // The Qt bar must show the same value the model ended with.
    EXPECT_EQ(bar.value(), gesture.start + delta) << "the Qt bar and the model disagree";

    const std::string valueWrite = std::string(gesture.bar) + ".Value=";
    // At an end of the range the step is clamped to no change, and then nothing may be written.
    if (gesture.expectedDelta == 0) {
        EXPECT_TRUE(journal.empty())
            << "a gesture that changes nothing must run nothing; first " << journal.front();
    } else {
        EXPECT_EQ(countWrites(journal, valueWrite), 1);
        // The first write must be the bar's own new value, so the handler worked from the user's
        // value before anything else.
        EXPECT_EQ(journal.front(), valueWrite + std::to_string(gesture.start + delta))
            << "the handler must run on the value the user gave";
    }
    EXPECT_TRUE(port.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(ScrollBars, GestureTest, ::testing::ValuesIn(Gestures),
                         [](const ::testing::TestParamInfo<Gesture>& info) {
                             return std::string(info.param.description);
                         });

TEST_F(ViewTest, FarPointArrowRunsTheFarPointHandlerOnce) {
    form.startJournal();
    // The far point goes from 30 to 31. The nested change then sets HScroll2 once, to 31 + 12 =
    // 43.
    scrollBar("HScroll1").triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    const std::vector<std::string> journal = form.takeJournal();

    // One run of the far-point handler writes the far-point readout once, and
    // its nested near-point change moves HScroll2 once, to 31 + 12.
    EXPECT_EQ(countWrites(journal, "Text1.Text="), 1);
    EXPECT_EQ(countWrites(journal, "HScroll2.Value="), 1);
    EXPECT_EQ(form.HScroll2.value(), 43);
    EXPECT_EQ(scrollBar("HScroll2").value(), 43);
    EXPECT_EQ(scrollBar("HScroll6").value(), 12);
}

// A far point or amplitude that would put the near point past +17.50 D stops
// where it fits, the scroll bar showing where it stopped, and a notice beside
// PRINT says why; the amplitude the user set survives.
TEST_F(ViewTest, StoppedFarPointShowsANoticeAndKeepsTheAmplitude) {
    // With the far point at 30, End stops the amplitude at 70: 30 + 70 = 100 is HScroll2's
    // maximum, and 70 units is 17.50 D.
    scrollBar("HScroll6").triggerAction(QAbstractSlider::SliderToMaximum);
    settle();
    EXPECT_EQ(scrollBar("HScroll6").value(), 70) << "End stops where the near point is +17.50 D";
    EXPECT_EQ(window.notice().toStdString(),
              "近点が眼前 5.7 cm（+17.50 D）より近くなるため、ここで止めました");
    // One step back to 69 is a fresh gesture, which must clear the notice.
    scrollBar("HScroll6").triggerAction(QAbstractSlider::SliderSingleStepSub);
    settle();
    EXPECT_TRUE(window.notice().isEmpty()) << "the next gesture takes the notice away";

    // 62 plus the amplitude of 69 would need 131. The far point stops at 31, because 31 + 69 =
    // 100, and the amplitude stays.
    scrollBar("HScroll1").setValue(62); // +8 D
    settle();
    EXPECT_EQ(scrollBar("HScroll1").value(), 31);
    EXPECT_EQ(form.HScroll1.value(), 31);
    EXPECT_EQ(scrollBar("HScroll6").value(), 69);
    EXPECT_FALSE(window.notice().isEmpty());
    EXPECT_TRUE(port.messages.empty()) << "a notice, not a message box";
    // Not over any control of the window.
    const QWidget* notice = window.findChild<QWidget*>("notice");
    ASSERT_NE(notice, nullptr);
    for (const auto& [view, model] : window.windowedWidgets()) {
        EXPECT_FALSE(view->geometry().intersects(notice->geometry())) << model->name();
    }
    // The announcement must carry the same reason, checked by substring.
    EXPECT_NE(window.announcement().toStdString().find("ここで止めました"), std::string::npos);

    // Back to 30, the amplitude stays 69 and Text3 reads 69 × 0.25 = 17.25. No stop happens, so
    // the notice clears.
    scrollBar("HScroll1").setValue(30);
    settle();
    EXPECT_EQ(scrollBar("HScroll6").value(), 69);
    EXPECT_EQ(textBox("Text3").text(), "17.25");
    EXPECT_TRUE(window.notice().isEmpty());
}

TEST_F(ViewTest, ThumbDragReportsOnceOnRelease) {
    ModelScrollBar& bar = scrollBar("HScroll1");
    form.startJournal();

    // With tracking off, moving the held thumb changes only the slider position; the value waits
    // for the release.
    bar.setSliderDown(true);
    for (int position : {33, 37, 40}) {
        bar.setSliderPosition(position);
        settle();
    }
    EXPECT_EQ(form.HScroll1.value(), 30) << "nothing is reported while the thumb is held";
    EXPECT_TRUE(form.takeJournal().empty());

    form.startJournal();
    // The release commits 40, the last position, with one value write and one far-point readout
    // write.
    bar.setSliderDown(false);
    settle();
    const std::vector<std::string> journal = form.takeJournal();
    EXPECT_EQ(form.HScroll1.value(), 40);
    EXPECT_EQ(countWrites(journal, "HScroll1.Value="), 1);
    EXPECT_EQ(countWrites(journal, "Text1.Text="), 1);
}

struct NearPointMove {
    std::string_view description;
    int unitsFromFarPoint;
    std::vector<std::string> messages;
    // Expected HScroll6 value after the move.
    int amplitudeAfter;
};

std::ostream& operator<<(std::ostream& out, const NearPointMove& move) {
    return out << move.description;
}

// The far point starts at 30. Going below it gives the message and leaves the amplitude at 12.
// Landing on it gives amplitude 0, and one unit above gives 1.
const NearPointMove NearPointMoves[] = {
    {"OneUnitBelowTheFarPoint", -1, {"調節域がありません"}, 12},
    {"FarBelowTheFarPoint", -10, {"調節域がありません"}, 12},
    {"OntoTheFarPoint", 0, {}, 0},
    {"OneUnitAboveTheFarPoint", 1, {}, 1},
};

class NearPointMoveTest : public ViewTest, public ::testing::WithParamInterface<NearPointMove> {};

TEST_P(NearPointMoveTest, MessageOnlyWhenBelowTheFarPoint) {
    const NearPointMove& move = GetParam();
    const int nearUnits = form.HScroll1.value() + move.unitsFromFarPoint;
    scrollBar("HScroll2").setValue(nearUnits);
    settle();

    EXPECT_EQ(port.messages, move.messages);
    EXPECT_EQ(form.HScroll6.value(), move.amplitudeAfter);
    EXPECT_EQ(scrollBar("HScroll6").value(), move.amplitudeAfter);
    // Even when refused with a message, the near point keeps the value the user gave, and the far
    // point does not move.
    EXPECT_EQ(form.HScroll2.value(), nearUnits) << "the near point keeps the value the user gave";
    EXPECT_EQ(scrollBar("HScroll2").value(), nearUnits);
    EXPECT_EQ(form.HScroll1.value(), 30);
    EXPECT_EQ(scrollBar("HScroll1").value(), 30);
}

INSTANTIATE_TEST_SUITE_P(ScrollBars, NearPointMoveTest, ::testing::ValuesIn(NearPointMoves),
                         [](const ::testing::TestParamInfo<NearPointMove>& info) {
                             return std::string(info.param.description);
                         });

// --- Readouts do not follow the locale ----------------------------------------

// Sets a German locale for Qt and, where installed, for the C library, and
// puts the previous ones back when it goes.
class GermanLocale {
public:
    // Saves Qt's default locale and the C library's current name before changing either, so the
    // destructor can restore both.
    GermanLocale()
        : m_qtLocale(QLocale()) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        // setlocale with a null name only queries. A null answer falls back to "C".
        m_cLocale = current != nullptr ? current : "C";
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // de_DE.UTF-8 may not be installed; the flag records whether the C library really
        // switched.
        m_cLocaleSet = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Restores in reverse order of setting.
    ~GermanLocale() {
        std::setlocale(LC_ALL, m_cLocale.c_str());
        QLocale::setDefault(m_qtLocale);
    }
    // Not copyable, so one scope restores the locales exactly once.
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    bool cLocaleSet() const { return m_cLocaleSet; }

private:
    QLocale m_qtLocale;
    std::string m_cLocale;
    bool m_cLocaleSet = false;
};

TEST_F(ViewTest, ReadoutsUseADecimalPointUnderAGermanLocale) {
    const GermanLocale german;
    if (!german.cLocaleSet()) {
        std::cout << "[   NOTE   ] de_DE.UTF-8 is not installed; only Qt's locale is German\n";
    } else {
        char buffer[16];
        // With the C locale switched, "%.1f" of 1.5 must give "1,5", proving the switch took
        // effect.
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        ASSERT_STREQ(buffer, "1,5") << "the C library's locale did not take effect";
    }
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));

    // The same readouts as the naked-eye bar test, still expected with a decimal point.
    scrollBar("HScroll1").setValue(42);
    settle();
    EXPECT_EQ(textBox("Text1").text(), QStringLiteral("33.3333333333333"));
    EXPECT_EQ(textBox("Text2").text(), QStringLiteral("16.6666666666667"));

    // Amplitude 12 to 13 units, 13 × 0.25 = 3.25.
    scrollBar("HScroll6").triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    EXPECT_EQ(textBox("Text3").text(), QStringLiteral("3.25"));
}

} // namespace
