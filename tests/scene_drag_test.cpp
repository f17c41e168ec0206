// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging on the drawn scale of the real window, off screen: each handle
// with the mouse, at a zoom, with a finger on a touch screen; the scroll bar
// follows, the message for an impossible near point comes once, Escape
// cancels, and hovering shows the handle and the resize cursor only while the
// pointer rests on it.
#include "desktop/main_window.h"
#include "desktop/scene_view.h"
#include "interaction/interaction.h"
#include "model/form.h"
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

namespace {

using namespace vemra;

// Places on the window at 100 %, in pixels (twips / 15), with the far point
// at +1.00 D and the target at +2.50 D: the naked eye's bar from 405 to 525
// at 345..371, the target line at 465, the distance spectacles' bar's left
// end at 365 (418), the near spectacles' (where they start) at 445 (478).
constexpr QPointF FarEnd{405, 358};
constexpr QPointF NearEnd{525, 358};
constexpr QPointF TargetLine{465, 280};
constexpr QPointF DistanceLensEnd{365, 418};
constexpr QPointF NearLensEnd{445, 478};
constexpr double TwoDioptres = 80; // pixels at 100 %

// The window as a user has it once the far point and the target are set.
class ShownWindow {
public:
    ShownWindow()
        : window(form)
        , interaction(form, window, window, window) {
        form.HScroll1.setValue(34);
        form.HScroll3.setValue(40);
        window.syncFromModel();
        window.showCentred();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    SceneView& scene() const { return *window.sceneView(); }
    int barValue(const char* name) const {
        return qobject_cast<QScrollBar*>(window.windowedWidget(name))->value();
    }
    void click(Button& button) {
        button.click();
        window.syncFromModel();
    }

    Form form;
    MainWindow window;
    Interaction interaction;
};

void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Press, a few moves to the right by dx, release.
void mouseDrag(QWidget& widget, QPointF from, double dx) {
    sendMouse(widget, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        sendMouse(widget, QEvent::MouseMove, from + QPointF(dx * step / 4, 0), Qt::NoButton,
                  Qt::LeftButton);
    }
    sendMouse(widget, QEvent::MouseButtonRelease, from + QPointF(dx, 0), Qt::LeftButton,
              Qt::NoButton);
}

struct DragCase {
    const char* handle;
    QPointF at;
    const char* bar;
    int before;
    bool distanceOn = false;
    bool nearOn = false;
};

TEST(SceneDrag, EachHandleDraggedTwoDioptresMovesItsScrollBarOnce) {
    const DragCase cases[] = {
        {"far end", FarEnd, "HScroll1", 34},
        {"near end", NearEnd, "HScroll2", 46},
        {"target line", TargetLine, "HScroll3", 40},
        {"distance spectacles", DistanceLensEnd, "HScroll4", 30, true},
        {"near spectacles", NearLensEnd, "HScroll5", 34, false, true},
    };
    for (const DragCase& c : cases) {
        ShownWindow shown;
        if (c.distanceOn) {
            shown.click(shown.form.Command2);
        }
        if (c.nearOn) {
            shown.click(shown.form.Command3);
        }
        ASSERT_EQ(shown.window.childAt(c.at.toPoint()), &shown.scene()) << c.handle;
        auto& bar = shown.form.get<ScrollBar>(c.bar);
        ASSERT_EQ(bar.value(), c.before) << c.handle;
        int changes = 0;
        bar.onChange = [&changes, run = bar.onChange] {
            ++changes;
            run();
        };
        mouseDrag(shown.scene(), c.at, TwoDioptres);
        EXPECT_EQ(bar.value(), c.before + 8) << c.handle;
        EXPECT_EQ(changes, 1) << c.handle;
        EXPECT_EQ(shown.barValue(c.bar), c.before + 8) << c.handle << ": the scroll bar follows";
    }
}

TEST(SceneDrag, ZonesAndStepsGrowWithTheZoom) {
    ShownWindow shown;
    shown.window.setZoom(1.5);
    // 20 pixels off the line at 100 % is 30 on screen: still within reach.
    mouseDrag(shown.scene(), (TargetLine + QPointF(20, 0)) * 1.5, TwoDioptres * 1.5);
    EXPECT_EQ(shown.form.HScroll3.value(), 48);
}

TEST(SceneDrag, ATouchDragWorksAsTheMouse) {
    ShownWindow shown;
    QPointingDevice* screen = QTest::createTouchDevice();
    QWindow* window = shown.window.windowHandle();
    const QPoint from = FarEnd.toPoint();
    QTest::touchEvent(window, screen).press(0, from, window);
    for (int step = 1; step <= 4; ++step) {
        QTest::touchEvent(window, screen).move(0, from + QPoint(20 * step, 0), window);
    }
    QTest::touchEvent(window, screen).release(0, from + QPoint(80, 0), window);
    test::settle();
    EXPECT_EQ(shown.form.HScroll1.value(), 42);
    EXPECT_EQ(shown.barValue("HScroll1"), 42);
}

TEST(SceneDrag, NearEndBelowTheFarPointGivesTheMessageOnce) {
    ShownWindow shown;
    QStringList messages;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&messages] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        }
    });
    closer.start(50);
    // From +4.00 D to +0.75 D, under the far point at +1.00 D.
    mouseDrag(shown.scene(), NearEnd, -13 * 10);
    test::settle();
    EXPECT_EQ(messages, QStringList{QStringLiteral("調節域がありません")});
    EXPECT_EQ(shown.barValue("HScroll2"), shown.form.HScroll2.value());
}

TEST(SceneDrag, EscapeCancelsTheDrag) {
    ShownWindow shown;
    auto& scene = shown.scene();
    sendMouse(scene, QEvent::MouseButtonPress, FarEnd, Qt::LeftButton, Qt::LeftButton);
    sendMouse(scene, QEvent::MouseMove, FarEnd + QPointF(80, 0), Qt::NoButton, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &shown.window,
                    Qt::Key_Escape);
    EXPECT_FALSE(scene.dragging());
    sendMouse(scene, QEvent::MouseButtonRelease, FarEnd + QPointF(80, 0), Qt::LeftButton,
              Qt::NoButton);
    EXPECT_EQ(shown.form.HScroll1.value(), 34);
}

TEST(SceneDrag, HoverShowsTheHandleAndTheCursorOnlyWhileOnIt) {
    ShownWindow shown;
    auto& scene = shown.scene();
    const QImage rest = scene.grab().toImage();
    sendMouse(scene, QEvent::MouseMove, FarEnd, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(scene.cursor().shape(), Qt::SizeHorCursor);
    EXPECT_NE(scene.grab().toImage(), rest) << "the grip shows";
    sendMouse(scene, QEvent::MouseMove, QPointF(300, 200), Qt::NoButton, Qt::NoButton);
    EXPECT_NE(scene.cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(scene.grab().toImage(), rest) << "away from the handles the window is as before";
}

} // namespace
