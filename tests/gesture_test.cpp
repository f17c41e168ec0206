// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One gesture, one change: each user gesture on a real scroll bar of the
// window (arrow or trough click, held or not, a key, a thumb drag) changes the
// model exactly once and shows at most one message, also when that change
// opens the real modal message box while the mouse button is still down.
//
// The window itself is the message port, so the message is a real modal
// QMessageBox. A watcher counts every message box that opens and closes it
// after 1.2 s, longer than the scroll bar's 500 ms delay before it repeats.

#include "desktop/fonts.h"
#include "desktop/main_window.h"
#include "desktop/model_scroll_bar.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vemra;

constexpr int FarPoint = 40;
constexpr int CloseMessageAfterMs = 1200;
const QString NoRangeMessage = QStringLiteral("調節域がありません");

// Processes events for about `ms` milliseconds. A message box that opens
// meanwhile runs its own loop inside this one until the watcher closes it.
void processFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// Counts the message boxes that are shown and dismisses each with its OK
// button once it has been up for a while, as a user reading it would.
class MessageBoxWatcher : public QObject {
public:
    MessageBoxWatcher() {
        QApplication::instance()->installEventFilter(this);
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start();
    }
    ~MessageBoxWatcher() override { QApplication::instance()->removeEventFilter(this); }
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    int shown() const { return static_cast<int>(m_texts.size()); }
    const QStringList& texts() const { return m_texts; }
    bool boxUp() const { return QApplication::activeModalWidget() != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                m_texts.push_back(box->text());
            }
        }
        return false;
    }

private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            m_current = nullptr;
            return;
        }
        if (box != m_current) {
            m_current = box;
            m_upFor.start();
        }
        if (m_upFor.elapsed() >= CloseMessageAfterMs) {
            m_current = nullptr;
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
            } else {
                box->reject();
            }
        }
    }

    QTimer m_poll;
    QStringList m_texts;
    QMessageBox* m_current = nullptr;
    QElapsedTimer m_upFor;
};

// Where a part of a scroll bar is drawn, worked out the way the bar itself does.
QPoint centreOf(const ModelScrollBar& bar, QStyle::SubControl part) {
    const QStyleOptionSlider option = bar.styleOption();
    const QRect rect = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    const QPoint centre = rect.center();
    if (rect.isEmpty() ||
        bar.style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, centre, &bar) != part) {
        throw std::logic_error("the scroll bar part cannot be reached with the mouse");
    }
    return centre;
}

void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void press(QWidget& widget, QPoint at) {
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void release(QWidget& widget, QPoint at) {
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void moveHeld(QWidget& widget, QPoint to) {
    sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
}

void pressKey(QWidget& widget, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &up);
}

long countPrefix(const std::vector<std::string>& journal, std::string_view prefix) {
    return std::count_if(journal.begin(), journal.end(), [prefix](const std::string& entry) {
        return std::string_view(entry).substr(0, prefix.size()) == prefix;
    });
}

class RealMessageBoxTest : public ::testing::Test {
protected:
    RealMessageBoxTest()
        : m_window(m_form)
        , m_interaction(m_form, m_window, m_window, m_window) {}

    void SetUp() override {
        m_window.showCentred();
        m_window.activateWindow();
        processFor(50);
        // Far point 40 with no amplitude: the near point sits on the far
        // point, and any step down takes it past.
        m_form.HScroll1.setValue(FarPoint);
        m_form.HScroll6.setValue(0);
        m_window.syncFromModel();
        processFor(50);
        ASSERT_EQ(m_form.HScroll2.value(), FarPoint);
        ASSERT_EQ(nearPointBar().value(), FarPoint);
    }

    ModelScrollBar& nearPointBar() const {
        auto* bar = qobject_cast<ModelScrollBar*>(m_window.windowedWidget("HScroll2"));
        if (bar == nullptr) {
            throw std::logic_error("no near-point scroll bar");
        }
        return *bar;
    }

    // Waits until the watcher has closed the message box that the last
    // gesture opened, if it opened one.
    void waitForMessageToClose(const MessageBoxWatcher& watcher) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3 * CloseMessageAfterMs && watcher.boxUp()) {
            processFor(20);
        }
    }

    Form m_form;
    MainWindow m_window;
    Interaction m_interaction;
};

enum class Way {
    HoldMouse,  // press, keep the button down past the repeat delay, release
    ClickMouse, // press and release at once
    Key,
    DragThumb, // press on the thumb, move in steps, release
};

struct NearPointGesture {
    std::string_view description;
    Way way;
    QStyle::SubControl part = QStyle::SC_None; // mouse: where to press
    Qt::Key key = Qt::Key_unknown;
    int dragPixels = 0;
    int expectedDelta = 0; // 0: the size of the step, not its direction, is given
    int expectedStepSize = 0;
};

std::ostream& operator<<(std::ostream& out, const NearPointGesture& gesture) {
    return out << gesture.description;
}

const NearPointGesture NearPointGestures[] = {
    {"LeftArrowHeldPastTheFarPoint", Way::HoldMouse, QStyle::SC_ScrollBarSubLine, {}, 0, -1, 1},
    {"LeftArrowClickedPastTheFarPoint", Way::ClickMouse, QStyle::SC_ScrollBarSubLine, {}, 0, -1, 1},
    {"RightArrowClicked", Way::ClickMouse, QStyle::SC_ScrollBarAddLine, {}, 0, 1, 1},
    {"TroughLeftHeldPastTheFarPoint", Way::HoldMouse, QStyle::SC_ScrollBarSubPage, {}, 0, -4, 4},
    {"TroughRightClicked", Way::ClickMouse, QStyle::SC_ScrollBarAddPage, {}, 0, 4, 4},
    {"LeftKeyPastTheFarPoint", Way::Key, {}, Qt::Key_Left, 0, -1, 1},
    {"RightKey", Way::Key, {}, Qt::Key_Right, 0, 1, 1},
    {"PageUpKey", Way::Key, {}, Qt::Key_PageUp, 0, 0, 4},
    {"PageDownKey", Way::Key, {}, Qt::Key_PageDown, 0, 0, 4},
    {"ThumbDraggedPastTheFarPoint", Way::DragThumb, QStyle::SC_ScrollBarSlider, {}, -24, 0, 0},
    {"ThumbDraggedAwayFromTheFarPoint", Way::DragThumb, QStyle::SC_ScrollBarSlider, {}, 24, 0, 0},
};

class NearPointGestureTest : public RealMessageBoxTest,
                             public ::testing::WithParamInterface<NearPointGesture> {};

TEST_P(NearPointGestureTest, OneChangeAndAtMostOneMessage) {
    const NearPointGesture& gesture = GetParam();
    ModelScrollBar& bar = nearPointBar();
    const int start = bar.value();
    const int amplitude = m_form.HScroll6.value();
    MessageBoxWatcher watcher;
    m_form.startJournal();

    int released = start; // where the thumb was let go
    switch (gesture.way) {
    case Way::HoldMouse: {
        const QPoint at = centreOf(bar, gesture.part);
        press(bar, at);
        // The change is handled after the press, and a refused near point
        // opens the message box while the button is still down.
        processFor(100);
        waitForMessageToClose(watcher);
        processFor(1000);
        release(bar, at);
        break;
    }
    case Way::ClickMouse: {
        const QPoint at = centreOf(bar, gesture.part);
        press(bar, at);
        release(bar, at);
        break;
    }
    case Way::Key:
        pressKey(bar, gesture.key);
        break;
    case Way::DragThumb: {
        const QPoint from = centreOf(bar, QStyle::SC_ScrollBarSlider);
        press(bar, from);
        for (int part = 1; part <= 3; ++part) {
            moveHeld(bar, from + QPoint(gesture.dragPixels * part / 3, 0));
            processFor(50);
        }
        released = bar.sliderPosition();
        EXPECT_EQ(countPrefix(m_form.takeJournal(), "HScroll2.Value="), 0)
            << "nothing is reported while the thumb is held";
        m_form.startJournal();
        release(bar, from + QPoint(gesture.dragPixels, 0));
        break;
    }
    }
    processFor(100);
    waitForMessageToClose(watcher);
    processFor(gesture.way == Way::HoldMouse ? 200 : 700);
    const std::vector<std::string> journal = m_form.takeJournal();

    const int now = m_form.HScroll2.value();
    const int delta = now - start;
    if (gesture.way == Way::DragThumb) {
        ASSERT_NE(released, start) << "the drag did not move the thumb";
        EXPECT_EQ(now, released) << "the near point is where the thumb was let go";
    } else if (gesture.expectedDelta != 0) {
        EXPECT_EQ(delta, gesture.expectedDelta);
    } else {
        EXPECT_EQ(std::abs(delta), gesture.expectedStepSize);
    }
    EXPECT_EQ(bar.value(), now) << "the Qt bar and the model disagree";

    EXPECT_EQ(countPrefix(journal, "HScroll2.Value="), 1) << "one gesture, one change";
    if (!journal.empty()) {
        EXPECT_EQ(journal.front(), "HScroll2.Value=" + std::to_string(now));
    }
    EXPECT_EQ(countPrefix(journal, "HScroll1.Value="), 0);

    const bool refused = now < FarPoint;
    EXPECT_EQ(watcher.shown(), refused ? 1 : 0) << "message boxes shown";
    for (const QString& text : watcher.texts()) {
        EXPECT_EQ(text, NoRangeMessage);
    }
    EXPECT_EQ(m_form.HScroll6.value(), refused ? amplitude : now - FarPoint);
    EXPECT_FALSE(watcher.boxUp()) << "a message box is still open";
}

INSTANTIATE_TEST_SUITE_P(ScrollBars, NearPointGestureTest, ::testing::ValuesIn(NearPointGestures),
                         [](const ::testing::TestParamInfo<NearPointGesture>& info) {
                             return std::string(info.param.description);
                         });

// Gestures that wait in the event queue while the program is busy (a slow
// remote display, a long repaint) are handled in the order they were made.
// Both clicks are posted before the loop runs again, as they arrive after a
// pause; the last gesture decides what the window shows.
struct QueuedClicks {
    std::string_view description;
    bool clearLast;
};

std::ostream& operator<<(std::ostream& out, const QueuedClicks& clicks) {
    return out << clicks.description;
}

class GestureOrderTest : public ::testing::TestWithParam<QueuedClicks> {
protected:
    GestureOrderTest()
        : m_window(m_form)
        , m_interaction(m_form, m_window, m_window, m_window) {}

    void SetUp() override {
        m_window.showCentred();
        processFor(50);
    }

    // A press and a release of the left button at `at`, posted, not sent.
    static void postClick(QWidget& widget, QPoint at) {
        const QPointF global(widget.mapToGlobal(at));
        QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at),
                                                             global, Qt::LeftButton, Qt::LeftButton,
                                                             Qt::NoModifier));
        QCoreApplication::postEvent(&widget,
                                    new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }

    Form m_form;
    MainWindow m_window;
    Interaction m_interaction;
};

TEST_P(GestureOrderTest, PostedClicksRunInTheirOrder) {
    auto* farPoint = qobject_cast<ModelScrollBar*>(m_window.windowedWidget("HScroll1"));
    QWidget* clear = m_window.windowedWidget("CLEAR");
    ASSERT_NE(farPoint, nullptr);
    ASSERT_NE(clear, nullptr);
    const int start = farPoint->value();
    const QPoint rightArrow = centreOf(*farPoint, QStyle::SC_ScrollBarAddLine);
    const QPoint clearCentre = clear->rect().center();
    m_form.startJournal();
    if (GetParam().clearLast) {
        postClick(*farPoint, rightArrow);
        postClick(*clear, clearCentre);
    } else {
        postClick(*clear, clearCentre);
        postClick(*farPoint, rightArrow);
    }
    processFor(300);
    const std::vector<std::string> journal = m_form.takeJournal();

    EXPECT_EQ(m_form.HScroll1.value(), start + 1) << "the arrow's step is kept";
    EXPECT_EQ(farPoint->value(), start + 1);
    EXPECT_EQ(countPrefix(journal, "HScroll1.Value="), 1);
    const bool shown = !GetParam().clearLast;
    for (const char* readout : {"Text1", "Text2", "Text3"}) {
        EXPECT_EQ(m_form.find(readout)->visible(), shown) << readout;
        EXPECT_EQ(m_window.windowedWidget(readout)->isVisible(), shown) << readout;
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, GestureOrderTest,
                         ::testing::Values(QueuedClicks{"ArrowThenClear", true},
                                           QueuedClicks{"ClearThenArrow", false}),
                         [](const ::testing::TestParamInfo<QueuedClicks>& info) {
                             return std::string(info.param.description);
                         });

// A wheel's notch is 120 units; a touchpad or a high-resolution wheel sends
// it in smaller deltas, which add up to steps of the bar. Up (positive) moves
// the value down, like the left arrow.
struct WheelCase {
    std::string_view description;
    std::vector<QPoint> deltas; // angleDelta of each event
    int expectedDelta;          // change of the bar's value, in small steps
    int expectedChanges;        // changes the model sees
};

std::ostream& operator<<(std::ostream& out, const WheelCase& wheel) {
    return out << wheel.description;
}

std::vector<QPoint> repeated(QPoint delta, int times) {
    return std::vector<QPoint>(static_cast<std::size_t>(times), delta);
}

std::vector<QPoint> joined(std::vector<QPoint> first, const std::vector<QPoint>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const WheelCase WheelCases[] = {
    {"OneNotchUp", {QPoint(0, 120)}, -1, 1},
    {"OneNotchDown", {QPoint(0, -120)}, 1, 1},
    {"EightTouchpadDeltasMakeANotch", repeated(QPoint(0, 15), 8), -1, 1},
    {"SevenTouchpadDeltasAreNotYetANotch", repeated(QPoint(0, 15), 7), 0, 0},
    {"Sideways", repeated(QPoint(-30, 0), 8), 2, 2},
    {"TheRestIsKept", repeated(QPoint(0, -50), 5), 2, 2},
    {"TurningBackDropsTheRest", joined(repeated(QPoint(0, 15), 7), repeated(QPoint(0, -15), 8)), 1,
     1},
    {"TwoNotchesInOneEventAreOneChange", {QPoint(0, -240)}, 2, 1},
};

class WheelTest : public ::testing::TestWithParam<WheelCase> {
protected:
    WheelTest()
        : m_window(m_form)
        , m_interaction(m_form, m_window, m_window, m_window) {}

    Form m_form;
    MainWindow m_window;
    Interaction m_interaction;
};

TEST_P(WheelTest, DeltasAddUpToSteps) {
    m_window.showCentred();
    processFor(50);
    auto* target = qobject_cast<ModelScrollBar*>(m_window.windowedWidget("HScroll3"));
    ASSERT_NE(target, nullptr);
    const int start = target->value();
    m_form.startJournal();
    const QPointF at(target->rect().center());
    for (const QPoint& delta : GetParam().deltas) {
        QWheelEvent event(at, QPointF(target->mapToGlobal(at.toPoint())), QPoint(), delta,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    processFor(50);
    EXPECT_EQ(m_form.HScroll3.value(), start + GetParam().expectedDelta);
    EXPECT_EQ(target->value(), m_form.HScroll3.value());
    EXPECT_EQ(countPrefix(m_form.takeJournal(), "HScroll3.Value="), GetParam().expectedChanges);
}

INSTANTIATE_TEST_SUITE_P(Deltas, WheelTest, ::testing::ValuesIn(WheelCases),
                         [](const ::testing::TestParamInfo<WheelCase>& info) {
                             return std::string(info.param.description);
                         });

} // namespace
