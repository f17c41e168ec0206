// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end test of the real program on a real X display.
//
// CTest runs this binary inside xvfb-run. Each test starts openbox as the window
// manager, starts vemra, finds its window with xdotool, drives it with synthetic
// mouse clicks and reads the result back from screenshots taken with ImageMagick.
// Geometry below is in twips from the top-left corner of the client area, as the
// window is laid out; at 96 pixels per inch 15 twips are one pixel.

#include "private_cups.h"
#include "x_session.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace vemra::test_support;

constexpr int TwipsPerPixel = 15;
constexpr int toPixels(int twips) {
    return twips / TwipsPerPixel;
}

constexpr int ScreenWidth = 1280; // the Xvfb screen CTest asks for
constexpr int ScreenHeight = 1024;

constexpr int ClientWidth = toPixels(14565);
constexpr int ClientHeight = toPixels(9405);

const QRect FarPointScrollBar(toPixels(2850), toPixels(2250), toPixels(2190), toPixels(315));
const QRect FarPointTextBox(toPixels(4125), toPixels(1800), toPixels(660), toPixels(390));
const QRect ClearButton(toPixels(12825), toPixels(600), toPixels(1200), toPixels(840));
const QRect NearPointTextBox(toPixels(7230), toPixels(1800), toPixels(660), toPixels(390));
const QRect PrintButton(toPixels(10200), toPixels(8325), toPixels(1290), toPixels(690));
const QRect DistanceSpectaclesButton(toPixels(240), toPixels(5880), toPixels(1455), toPixels(735));
const QRect DistanceLensScrollBar(toPixels(1875), toPixels(6120), toPixels(1590), toPixels(315));

// Vertical extent of the naked-eye range bar, and the spans it covers on the scale
// with the start-up amplitude of 3 D: its start-up place (+1 D to +4 D) and its place
// once the far point is +0.25 D (to +3.25 D).
constexpr int RangeBarTop = toPixels(5175);
constexpr int RangeBarBottom = toPixels(5175 + 390);
constexpr int StartUpBarLeft = toPixels(6075);
constexpr int StartUpBarRight = toPixels(6075 + 1815);
constexpr int QuarterDioptreBarLeft = toPixels(5475 + 150);
constexpr int QuarterDioptreBarRight = toPixels(5475 + 150 + 1815);

// The distance spectacles' bar before its scroll bar has moved: left end at infinity,
// as wide as the naked-eye range at start. Its lens power caption sits 2040 twips to
// its left, right-aligned. One step of the lens scroll bar is a quarter dioptre.
const QRect DistanceLensBarAtStart(toPixels(5475), toPixels(6075), toPixels(1815), toPixels(390));
const QRect DistanceLensCaptionAtStart(toPixels(5475 - 2040), toPixels(6150), toPixels(1890),
                                       toPixels(315));
constexpr int QuarterDioptre = toPixels(150);

constexpr auto StartTimeout = 20s;
constexpr auto RedrawTimeout = 5s;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "RGB(" << c.r << "," << c.g << "," << c.b << ")";
    }
};

constexpr Rgb Background{128, 255, 255};
constexpr Rgb NakedEyeGreen{0, 255, 0};
constexpr Rgb DistanceLensYellow{255, 255, 0};
constexpr Rgb Black{0, 0, 0};
// The hatch of the zone behind the eye, on whose white ground the lens scroll bars sit.
constexpr Rgb BehindTheEyeHatch{255, 192, 128};

Rgb rgbAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

int countPixels(const QImage& image, const QRect& area, const std::function<bool(Rgb)>& matches) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (matches(rgbAt(image, x, y))) {
                ++count;
            }
        }
    }
    return count;
}

int countPixelsOf(const QImage& image, const QRect& area, Rgb colour) {
    return countPixels(image, area, [colour](Rgb c) { return c == colour; });
}

// Readout text is drawn in pure blue on the green box; anti-aliased edges blend the
// two, but the cores of the strokes stay dark blue.
int countDarkBluePixels(const QImage& image, const QRect& area) {
    return countPixels(image, area, [](Rgb c) { return c.b >= 160 && c.r <= 80 && c.g <= 80; });
}

// Lens power captions are pure red; so are the cores of their strokes on any ground.
bool isRed(Rgb c) {
    return c.r >= 200 && c.g <= 80 && c.b <= 80;
}

// The rightmost column of the area holding a red pixel, if any does.
std::optional<int> rightmostRedColumn(const QImage& image, const QRect& area) {
    for (int x = area.right(); x >= area.left(); --x) {
        if (countPixels(image, QRect(x, area.top(), 1, area.height()), isRed) > 0) {
            return x;
        }
    }
    return std::nullopt;
}

// A range bar as drawn: a one-pixel black border around a solid fill, exactly filling
// the rectangle.
::testing::AssertionResult barDrawnAt(const QImage& image, const QRect& bar, Rgb fill) {
    const QRect inside = bar.adjusted(1, 1, -1, -1);
    int wrong = 0;
    std::optional<QPoint> first;
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        for (int x = bar.left(); x <= bar.right(); ++x) {
            if (rgbAt(image, x, y) != (inside.contains(x, y) ? fill : Black)) {
                ++wrong;
                if (!first) {
                    first = QPoint(x, y);
                }
            }
        }
    }
    if (wrong == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << wrong << " pixels of the " << fill << " bar at x " << bar.x() << ", y " << bar.y()
           << " (" << bar.width() << " x " << bar.height() << ") are off, the first at "
           << first->x() << "," << first->y() << ": " << rgbAt(image, first->x(), first->y());
}

// Whether the two images differ inside the area.
bool differIn(const QImage& a, const QImage& b, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<unsigned long> hexNumbersIn(const std::string& text) {
    std::vector<unsigned long> numbers;
    const std::regex hex("0x[0-9a-fA-F]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), hex);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoul(it->str(), nullptr, 16));
    }
    return numbers;
}

class VemraOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display; CTest runs this test inside xvfb-run";
        }
        holdDisplayOpen();
        m_workDir = makeTemporaryFolder("vemra_e2e_");
        ASSERT_FALSE(m_workDir.empty());

        m_windowManager.emplace(std::vector<std::string>{"openbox", "--sm-disable", "--config-file",
                                                         writeOpenboxConfig(m_workDir)});
        ASSERT_TRUE(m_windowManager->started()) << "openbox could not be started";
        ASSERT_TRUE(waitFor(windowManagerIsUp, StartTimeout)) << "openbox did not come up";
        // Every test starts with the pointer away from where the window will be, whatever
        // the test before it clicked last.
        ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());

        // This process may have been told to draw off screen; the program must use X.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        m_vemra.emplace(std::vector<std::string>{VEMRA_EXECUTABLE});
        ASSERT_TRUE(m_vemra->started()) << "could not start " << VEMRA_EXECUTABLE;
        m_windowId = waitForVemraWindow(*m_vemra, StartTimeout);
        ASSERT_FALSE(m_windowId.empty())
            << (m_vemra->isRunning() ? "no window titled 調節力Vemra appeared"
                                     : "vemra ended before showing its window");

        // The window is ready once its client area is painted in the background colour
        // at the place xwininfo reports, and still there at the next look; until then
        // the window manager, or the program centring its frame, may still move it.
        std::optional<QRect> previous;
        ASSERT_TRUE(waitFor(
            [this, &previous] {
                const std::optional<QRect> area = clientAreaOf(m_windowId);
                if (!area) {
                    return false;
                }
                const bool settled = area == previous;
                previous = area;
                m_client = *area;
                const QImage client = grabClientArea();
                return settled && !client.isNull() && rgbAt(client, 5, 5) == Background;
            },
            StartTimeout))
            << "the window's client area was never painted in " << Background
            << " at a place it kept";
        ASSERT_EQ(m_client.width(), ClientWidth);
        ASSERT_EQ(m_client.height(), ClientHeight);
    }

    void TearDown() override {
        m_vemra.reset();
        if (m_windowManager) {
            m_windowManager.reset();
            // Until the X server has let go of openbox's check window, the next test
            // could take it for the window manager it starts.
            waitFor([] { return !windowManagerIsUp(); }, StartTimeout);
        }
        if (m_workDir.empty()) {
            return;
        }
        if (HasFailure()) {
            std::cerr << "screenshots kept in " << m_workDir << "\n";
        } else {
            std::filesystem::remove_all(m_workDir);
        }
    }

    // The client area as now on screen; coordinates are client-area pixels.
    QImage grabClientArea() {
        const std::string path =
            m_workDir + "/screen" + std::to_string(m_screenshotCount++) + ".png";
        if (runCommand({"import", "-window", "root", path}).exitCode != 0) {
            return {};
        }
        const QImage screen(QString::fromStdString(path));
        if (screen.isNull() || !screen.rect().contains(m_client)) {
            return {};
        }
        return screen.copy(m_client).convertToFormat(QImage::Format_RGB32);
    }

    void clickAt(int clientX, int clientY) {
        const int x = m_client.x() + clientX;
        const int y = m_client.y() + clientY;
        ASSERT_EQ(runCommand({"xdotool", "mousemove", "--sync", std::to_string(x),
                              std::to_string(y), "click", "1"})
                      .exitCode,
                  0);
    }

    // Off the window, so that no hover look or tooltip shows in the screenshot.
    void movePointerOffTheWindow() {
        // Without --sync: it would wait for a motion that never comes when the pointer
        // is already there.
        ASSERT_EQ(runCommand({"xdotool", "mousemove", "0", "0"}).exitCode, 0);
        ASSERT_TRUE(waitFor(
            [] {
                const std::string where = runCommand({"xdotool", "getmouselocation"}).output;
                return where.rfind("x:0 y:0 ", 0) == 0;
            },
            StartTimeout));
    }

    std::string xprop(const std::string& property) {
        return runCommand({"xprop", "-id", m_windowId, property}).output;
    }

    std::string m_workDir;
    int m_screenshotCount = 0;
    std::optional<BackgroundProcess> m_windowManager;
    std::optional<BackgroundProcess> m_vemra;
    std::string m_windowId;
    QRect m_client;
};

TEST_F(VemraOnScreen, WindowIsFixedInSizeCentredAndOnlyClosable) {
    const std::string hints = xprop("WM_NORMAL_HINTS");
    EXPECT_NE(hints.find("minimum size: 971 by 627"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 971 by 627"), std::string::npos) << hints;

    // openbox lists what the user may do with the window after reading the program's
    // hints. It never takes away minimizing, whatever the hints say, so the missing
    // minimize button is checked on the decorations the program asks for instead.
    const std::string actions = xprop("_NET_WM_ALLOWED_ACTIONS");
    EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
    EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << actions;

    const std::string motif = xprop("_MOTIF_WM_HINTS");
    const std::vector<unsigned long> fields = hexNumbersIn(motif);
    ASSERT_GE(fields.size(), 3u) << "without Motif hints the frame gets every button: " << motif;
    constexpr unsigned long HintsDecorations = 1u << 1;
    constexpr unsigned long DecorAll = 1u << 0;
    constexpr unsigned long DecorMinimize = 1u << 5;
    constexpr unsigned long DecorMaximize = 1u << 6;
    EXPECT_NE(fields[0] & HintsDecorations, 0u) << motif;
    EXPECT_EQ(fields[2] & (DecorAll | DecorMinimize | DecorMaximize), 0u) << motif;

    // The window with its frame, title bar and all, is centred on the screen.
    const std::optional<QMargins> extents = frameExtentsOf(m_windowId);
    ASSERT_TRUE(extents.has_value()) << "openbox put no frame around the window";
    EXPECT_GT(extents->top(), 0) << "a frame without a title bar";
    const QRect frame = m_client.marginsAdded(*extents);
    constexpr double Allowance = 3;
    const double centreX = frame.x() + frame.width() / 2.0;
    const double centreY = frame.y() + frame.height() / 2.0;
    EXPECT_NEAR(centreX, ScreenWidth / 2.0, Allowance) << "frame from x " << frame.x();
    EXPECT_NEAR(centreY, ScreenHeight / 2.0, Allowance) << "frame from y " << frame.y();

    // Centred once: moved by the user, it stays where it was put.
    ASSERT_EQ(runCommand({"xdotool", "windowmove", "--sync", m_windowId,
                          std::to_string(frame.x() - 100), std::to_string(frame.y() - 80)})
                  .exitCode,
              0);
    std::optional<QRect> moved;
    ASSERT_TRUE(waitFor(
        [&] {
            moved = clientAreaOf(m_windowId);
            return moved && moved->topLeft() != m_client.topLeft();
        },
        RedrawTimeout))
        << "the window did not move";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(clientAreaOf(m_windowId), moved) << "the window went back after the user moved it";
}

TEST_F(VemraOnScreen, OneClickOnFarPointRightArrowShowsTheNakedEyeRange) {
    const int barMiddleY = (RangeBarTop + RangeBarBottom) / 2;

    const QImage before = grabClientArea();
    ASSERT_FALSE(before.isNull());
    // At start the range bar is hidden, both at its start-up place and where it will go,
    // and the far-point box is shown empty on its green ground.
    for (int x : {StartUpBarLeft + 3, (StartUpBarLeft + StartUpBarRight) / 2,
                  QuarterDioptreBarLeft + 3, StartUpBarRight - 3}) {
        EXPECT_NE(rgbAt(before, x, barMiddleY), NakedEyeGreen) << "x " << x;
    }
    EXPECT_EQ(rgbAt(before, FarPointTextBox.center().x(), FarPointTextBox.center().y()),
              NakedEyeGreen);
    EXPECT_EQ(countDarkBluePixels(before, FarPointTextBox), 0);
    EXPECT_EQ(countDarkBluePixels(before, NearPointTextBox), 0);

    // The right arrow takes the far point one quarter dioptre in front of infinity,
    // 31 units; with the start-up amplitude of 12 units the near point follows to 43
    // units (+3.25 D).
    clickAt(FarPointScrollBar.x() + FarPointScrollBar.width() - 6,
            FarPointScrollBar.y() + FarPointScrollBar.height() / 2);

    QImage after;
    ASSERT_TRUE(waitFor(
        [&] {
            after = grabClientArea();
            return !after.isNull() &&
                   rgbAt(after, QuarterDioptreBarLeft + 3, barMiddleY) == NakedEyeGreen;
        },
        RedrawTimeout))
        << "the naked-eye range bar did not appear at x " << QuarterDioptreBarLeft;

    // The interior of the bar, inside its one-pixel border, is solid green from
    // +0.25 D to +3.25 D.
    for (int x : {QuarterDioptreBarLeft + 2, (QuarterDioptreBarLeft + QuarterDioptreBarRight) / 2,
                  QuarterDioptreBarRight - 3}) {
        for (int y : {RangeBarTop + 2, barMiddleY, RangeBarBottom - 3}) {
            EXPECT_EQ(rgbAt(after, x, y), NakedEyeGreen) << "inside the bar at " << x << "," << y;
        }
    }
    // Just outside either end it is not: one quarter dioptre is 10 pixels.
    for (int x : {QuarterDioptreBarLeft - 5, QuarterDioptreBarRight + 4}) {
        EXPECT_NE(rgbAt(after, x, barMiddleY), NakedEyeGreen) << "outside the bar at x " << x;
    }

    // The far point (400 cm) and near point (30.77 cm) are written in blue.
    EXPECT_GT(countDarkBluePixels(after, FarPointTextBox), 0) << "far-point box still empty";
    EXPECT_GT(countDarkBluePixels(after, NearPointTextBox), 0) << "near-point box still empty";
}

// Gestures made while the program is held up (a slow remote display, a long
// repaint; here the process is paused) wait in the X connection and are
// handled in the order they were made: an arrow click and then CLEAR leave
// the step made and the window cleared.
TEST_F(VemraOnScreen, ArrowClickThenClearWhilePausedEndsCleared) {
    const QImage before = grabClientArea();
    ASSERT_FALSE(before.isNull());
    const pid_t pid = m_vemra->pid();
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    clickAt(FarPointScrollBar.x() + FarPointScrollBar.width() - 6,
            FarPointScrollBar.y() + FarPointScrollBar.height() / 2);
    clickAt(ClearButton.center().x(), ClearButton.center().y());
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());
    ASSERT_EQ(kill(pid, SIGCONT), 0);

    const auto region = [](const QImage& image, const QRect& rect) {
        return image.copy(rect);
    };
    QImage after;
    ASSERT_TRUE(waitFor(
        [&] {
            after = grabClientArea();
            return !after.isNull() &&
                   region(after, FarPointScrollBar) != region(before, FarPointScrollBar);
        },
        RedrawTimeout))
        << "the far point's scroll bar never moved";
    std::this_thread::sleep_for(300ms); // anything the handlers still had to draw
    after = grabClientArea();
    ASSERT_FALSE(after.isNull());
    const int barMiddleY = (RangeBarTop + RangeBarBottom) / 2;
    EXPECT_NE(rgbAt(after, QuarterDioptreBarLeft + 3, barMiddleY), NakedEyeGreen)
        << "the naked-eye range came back after CLEAR";
    EXPECT_EQ(countDarkBluePixels(after, FarPointTextBox), 0) << "the far point came back";
    EXPECT_EQ(countDarkBluePixels(after, NearPointTextBox), 0) << "the near point came back";
    EXPECT_NE(region(after, FarPointTextBox), region(before, FarPointTextBox))
        << "the far point's box is still shown";
}

TEST_F(VemraOnScreen, DistanceSpectaclesGoOnFollowTheirLensScrollBarAndComeOff) {
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());
    const QImage before = grabClientArea();
    ASSERT_FALSE(before.isNull());
    // At start the spectacles are off: no lens bar, no lens power, and where their scroll
    // bar goes the hatched zone behind the eye shows through.
    EXPECT_EQ(countPixelsOf(before, DistanceLensBarAtStart, DistanceLensYellow), 0);
    EXPECT_EQ(countPixels(before, DistanceLensCaptionAtStart, isRed), 0);
    EXPECT_GT(countPixelsOf(before, DistanceLensScrollBar, BehindTheEyeHatch), 0);

    // Putting them on shows the lens bar where it is, the naked eye's width, with the lens
    // power against the naked-eye bar to its left, and the lens scroll bar; the button
    // now offers to take them off.
    ASSERT_NO_FATAL_FAILURE(
        clickAt(DistanceSpectaclesButton.center().x(), DistanceSpectaclesButton.center().y()));
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());
    QImage on;
    // Whether or not everything shows in time, the checks below say what is missing.
    waitFor(
        [&] {
            on = grabClientArea();
            return !on.isNull() && barDrawnAt(on, DistanceLensBarAtStart, DistanceLensYellow) &&
                   countPixels(on, DistanceLensCaptionAtStart, isRed) > 0 &&
                   countPixelsOf(on, DistanceLensScrollBar, BehindTheEyeHatch) == 0 &&
                   differIn(before, on, DistanceSpectaclesButton);
        },
        RedrawTimeout);
    ASSERT_FALSE(on.isNull());
    EXPECT_TRUE(barDrawnAt(on, DistanceLensBarAtStart, DistanceLensYellow));
    EXPECT_GT(countPixels(on, DistanceLensCaptionAtStart, isRed), 0) << "no lens power shown";
    const std::optional<int> captionEnd = rightmostRedColumn(on, DistanceLensCaptionAtStart);
    ASSERT_TRUE(captionEnd.has_value());
    EXPECT_NEAR(*captionEnd, DistanceLensCaptionAtStart.right(), 4)
        << "the lens power is not right-aligned in its box";
    EXPECT_EQ(countPixelsOf(on, DistanceLensScrollBar, BehindTheEyeHatch), 0)
        << "the lens scroll bar is not shown";
    EXPECT_TRUE(differIn(before, on, DistanceSpectaclesButton)) << "the caption did not change";

    // One step on the lens scroll bar's right arrow moves the bar a quarter dioptre right,
    // leaving nothing of it behind.
    const QRect movedBar = DistanceLensBarAtStart.translated(QuarterDioptre, 0);
    const QRect leftBehind(DistanceLensBarAtStart.topLeft(),
                           QSize(QuarterDioptre, DistanceLensBarAtStart.height()));
    ASSERT_NO_FATAL_FAILURE(
        clickAt(DistanceLensScrollBar.x() + DistanceLensScrollBar.width() - 6,
                DistanceLensScrollBar.y() + DistanceLensScrollBar.height() / 2));
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());
    QImage moved;
    waitFor(
        [&] {
            moved = grabClientArea();
            return !moved.isNull() && barDrawnAt(moved, movedBar, DistanceLensYellow) &&
                   countPixelsOf(moved, leftBehind, DistanceLensYellow) == 0;
        },
        RedrawTimeout);
    ASSERT_FALSE(moved.isNull());
    EXPECT_TRUE(barDrawnAt(moved, movedBar, DistanceLensYellow));
    EXPECT_EQ(countPixelsOf(moved, leftBehind, DistanceLensYellow), 0)
        << "yellow left where the bar began";

    // Taking them off hides the bar, its caption and its scroll bar, and the button offers
    // to put them on again. Tab takes the focus, which the click gave the button, on to
    // the next button, so that it looks as it did at start.
    ASSERT_NO_FATAL_FAILURE(
        clickAt(DistanceSpectaclesButton.center().x(), DistanceSpectaclesButton.center().y()));
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());
    ASSERT_EQ(runCommand({"xdotool", "key", "--window", m_windowId, "Tab"}).exitCode, 0);
    const QRect movedCaption = DistanceLensCaptionAtStart.translated(QuarterDioptre, 0);
    QImage off;
    waitFor(
        [&] {
            off = grabClientArea();
            return !off.isNull() && countPixelsOf(off, movedBar, DistanceLensYellow) == 0 &&
                   countPixels(off, movedCaption, isRed) == 0 &&
                   countPixelsOf(off, DistanceLensScrollBar, BehindTheEyeHatch) > 0 &&
                   !differIn(before, off, DistanceSpectaclesButton);
        },
        RedrawTimeout);
    ASSERT_FALSE(off.isNull());
    EXPECT_EQ(countPixelsOf(off, movedBar, DistanceLensYellow), 0) << "the lens bar is still on";
    EXPECT_EQ(countPixels(off, movedCaption, isRed), 0) << "the lens power is still shown";
    EXPECT_GT(countPixelsOf(off, DistanceLensScrollBar, BehindTheEyeHatch), 0)
        << "the lens scroll bar is still shown";
    EXPECT_FALSE(differIn(before, off, DistanceSpectaclesButton))
        << "the button does not look as it did at start";
}

// The program ends at once, with exit status 0, by its own button and by the
// window's close box (a close request from the window manager, as the box sends).
// The red target line taken with the mouse on the scale and dragged two
// dioptres: the target's scroll bar follows, as its own arrows would have
// taken it there.
TEST_F(VemraOnScreen, DraggingTheTargetLineMovesTheTargetScrollBar) {
    const QRect targetBar(toPixels(9900), toPixels(2250), toPixels(2190), toPixels(315));
    const QPoint rightArrow(targetBar.right() - 6, targetBar.center().y());
    const QPoint leftArrow(targetBar.left() + 6, targetBar.center().y());
    constexpr int Row = toPixels(6000); // below the bars and the zone's hatch
    // Pure red pixels of the target line in a narrow column around x.
    const auto lineAt = [Row](const QImage& image, int x) {
        return countPixelsOf(image, QRect(x - 2, Row - 20, 5, 41), Rgb{255, 0, 0}) >= 40;
    };
    // Clicks of an arrow in a row, from one place (moving the pointer where it
    // already is would wait for a motion that never comes).
    const auto clickTimes = [this](QPoint at, int times) {
        ASSERT_EQ(
            runCommand({"xdotool", "mousemove", "--sync", std::to_string(m_client.x() + at.x()),
                        std::to_string(m_client.y() + at.y()), "click", "--repeat",
                        std::to_string(times), "--delay", "150", "1"})
                .exitCode,
            0);
    };
    // The client area once the target line stands at x (pixels), or null.
    const auto windowWithLineAt = [this, &lineAt](int x) {
        QImage shown;
        const bool found = waitFor(
            [&] {
                shown = grabClientArea();
                return !shown.isNull() && lineAt(shown, x);
            },
            RedrawTimeout);
        return found ? shown : QImage();
    };

    // Two steps of the arrow show the target at +2.50 D (x 465).
    ASSERT_NO_FATAL_FAILURE(clickTimes(rightArrow, 2));
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());
    const QImage before = windowWithLineAt(toPixels(6975));
    ASSERT_FALSE(before.isNull()) << "the target line did not show at +2.50 D";

    const int x = m_client.x() + toPixels(6975) + 10; // within the line's grab zone
    const int y = m_client.y() + Row;
    std::vector<std::string> drag = {"xdotool",         "mousemove", "--sync", std::to_string(x),
                                     std::to_string(y), "mousedown", "1"};
    for (int step = 1; step <= 4; ++step) {
        drag.insert(drag.end(),
                    {"mousemove", "--sync", std::to_string(x + 20 * step), std::to_string(y)});
    }
    drag.insert(drag.end(), {"mouseup", "1"});
    ASSERT_EQ(runCommand(drag).exitCode, 0);
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());

    // +4.50 D: the line 80 pixels right, the bar's thumb moved with it.
    const QImage after = windowWithLineAt(toPixels(6975) + 80);
    ASSERT_FALSE(after.isNull()) << "the target line did not follow the drag";
    EXPECT_FALSE(lineAt(after, toPixels(6975)));
    EXPECT_TRUE(differIn(before, after, targetBar)) << "the target's scroll bar did not move";

    // Eight steps of its left arrow take the bar back to +2.50 D: it held +4.50 D.
    ASSERT_NO_FATAL_FAILURE(clickTimes(leftArrow, 8));
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());
    const QImage back = windowWithLineAt(toPixels(6975));
    ASSERT_FALSE(back.isNull()) << "eight steps back did not bring the target to +2.50 D";
    EXPECT_FALSE(differIn(before, back, targetBar));
}

TEST_F(VemraOnScreen, ExitButtonEndsTheProgramWithStatusZero) {
    // EXIT: twips 12675, 8175, 1365 × 840.
    ASSERT_NO_FATAL_FAILURE(clickAt((12675 + 1365 / 2) / 15, (8175 + 840 / 2) / 15));
    ASSERT_TRUE(waitFor([this] { return !m_vemra->isRunning(); }, StartTimeout))
        << "vemra still runs after EXIT";
    EXPECT_EQ(m_vemra->exitStatus(), std::optional<int>(0));
}

TEST_F(VemraOnScreen, CloseBoxEndsTheProgramWithStatusZero) {
    ASSERT_EQ(runCommand({"wmctrl", "-i", "-c", m_windowId}).exitCode, 0);
    ASSERT_TRUE(waitFor([this] { return !m_vemra->isRunning(); }, StartTimeout))
        << "vemra still runs after its window was closed";
    EXPECT_EQ(m_vemra->exitStatus(), std::optional<int>(0));
}

// Printing goes to a CUPS scheduler of the test's own, whose default printer
// is a cups-pdf queue; the program finds it through CUPS_SERVER.
class VemraPrinting : public VemraOnScreen {
protected:
    void SetUp() override {
        if (const std::string reason = vemra::test::PrivateCups::unavailableReason();
            !reason.empty()) {
            GTEST_SKIP() << "printing through a private CUPS scheduler " << reason;
        }
        ASSERT_EQ(m_cups.start(), "");
        ASSERT_EQ(m_cups.addDefaultPdfQueue(), "") << m_cups.logTail();
        m_environment.set("CUPS_SERVER", m_cups.socketPath());
        m_environment.unset("LPDEST");
        m_environment.unset("PRINTER");
        // The program's temporary files go where the test can see them.
        m_temporaryFolder = makeTemporaryFolder("vemra_tmp_");
        ASSERT_FALSE(m_temporaryFolder.empty());
        m_environment.set("TMPDIR", m_temporaryFolder);
        // Without a runtime folder Qt would make one in TMPDIR.
        m_runtimeFolder = makeTemporaryFolder("vemra_runtime_");
        ASSERT_FALSE(m_runtimeFolder.empty());
        std::filesystem::permissions(m_runtimeFolder, std::filesystem::perms::owner_all);
        m_environment.set("XDG_RUNTIME_DIR", m_runtimeFolder);
        VemraOnScreen::SetUp();
    }

    void TearDown() override {
        VemraOnScreen::TearDown();
        for (const std::string& folder : {m_temporaryFolder, m_runtimeFolder}) {
            if (!folder.empty()) {
                std::filesystem::remove_all(folder);
            }
        }
    }

    vemra::test::PrivateCups m_cups;
    vemra::test::ScopedEnvironment m_environment;
    std::string m_temporaryFolder;
    std::string m_runtimeFolder;
};

TEST_F(VemraPrinting, PrintClickPrintsOneLandscapePageAndLeavesTheWindowAsItWas) {
    const QImage before = grabClientArea();
    ASSERT_FALSE(before.isNull());

    clickAt(PrintButton.center().x(), PrintButton.center().y());
    ASSERT_NO_FATAL_FAILURE(movePointerOffTheWindow());

    const std::vector<std::filesystem::path> printed = m_cups.waitForOutput(1, 30s);
    ASSERT_EQ(printed.size(), 1u) << "one click, one page\n" << m_cups.logTail();
    EXPECT_EQ(m_cups.jobDocuments().size(), 1u);
    const std::string info = vemra::test::runTool({"pdfinfo", printed.front().string()}).output;
    EXPECT_EQ(matchInt(info, R"(Pages:\s+(\d+))"), 1) << info;
    const auto width = matchInt(info, R"(Page size:\s+(\d+))");
    const auto height = matchInt(info, R"(Page size:\s+[\d.]+ x (\d+))");
    ASSERT_TRUE(width && height) << info;
    EXPECT_GT(*width, *height) << "not a landscape page: " << info;
    EXPECT_EQ(matchInt(info, R"(Page rot:\s+(\d+))"), 0) << info;

    EXPECT_EQ(findVemraWindows().size(), 1u) << "a message box opened";
    ASSERT_TRUE(m_vemra->isRunning());

    // Everything but the button, which now has the focus, and the far-point scroll bar,
    // which had it, looks as before.
    const QImage after = grabClientArea();
    ASSERT_FALSE(after.isNull());
    ASSERT_EQ(after.size(), before.size());
    const QRect buttonLook = PrintButton.adjusted(-6, -6, 6, 6);
    int changed = 0;
    std::optional<QPoint> firstChange;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool focusMoved = buttonLook.contains(x, y) || FarPointScrollBar.contains(x, y);
            if (!focusMoved && before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                if (!firstChange) {
                    firstChange = QPoint(x, y);
                }
            }
        }
    }
    EXPECT_EQ(changed, 0) << "pixels changed away from the PRINT button, the first at "
                          << firstChange.value_or(QPoint()).x() << ","
                          << firstChange.value_or(QPoint()).y();
}

// The keyboard alone: Tab to PRINT, then Return held down long enough for the
// keyboard to repeat it prints one page; keypad Enter tapped prints one more.
TEST_F(VemraPrinting, ReturnHeldOnTheFocusedPrintButtonPrintsOnePage) {
    // From the far-point scroll bar, which holds the focus at start: HScroll2, EXIT, PRINT.
    for (int tab = 0; tab < 3; ++tab) {
        ASSERT_EQ(runCommand({"xdotool", "key", "Tab"}).exitCode, 0);
    }
    ASSERT_EQ(runCommand({"xdotool", "keydown", "Return"}).exitCode, 0);
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(runCommand({"xdotool", "keyup", "Return"}).exitCode, 0);

    ASSERT_EQ(m_cups.waitForOutput(1, 30s).size(), 1u) << m_cups.logTail();
    // Pages of repeats would be on their way by now.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(m_cups.jobDocuments().size(), 1u) << "Return held down printed more than once";
    ASSERT_TRUE(m_vemra->isRunning()) << "the focus was on EXIT, not PRINT";

    ASSERT_EQ(runCommand({"xdotool", "key", "KP_Enter"}).exitCode, 0);
    EXPECT_EQ(m_cups.waitForOutput(2, 30s).size(), 2u) << m_cups.logTail();
    EXPECT_EQ(findVemraWindows().size(), 1u) << "a message box opened";
}

// A scheduler that hangs (stopped with SIGSTOP): the window answers the next
// click at once, and the page comes out once the scheduler runs again.
TEST_F(VemraPrinting, StoppedSchedulerLeavesTheWindowAnsweringAndPrintsOnceItRuns) {
    ASSERT_TRUE(m_cups.pause());
    clickAt(PrintButton.center().x(), PrintButton.center().y());
    clickAt(FarPointScrollBar.x() + FarPointScrollBar.width() - 6,
            FarPointScrollBar.y() + FarPointScrollBar.height() / 2);
    const int barMiddleY = (RangeBarTop + RangeBarBottom) / 2;
    ASSERT_TRUE(waitFor(
        [&] {
            const QImage after = grabClientArea();
            return !after.isNull() &&
                   rgbAt(after, QuarterDioptreBarLeft + 3, barMiddleY) == NakedEyeGreen;
        },
        RedrawTimeout))
        << "the window did not answer an arrow click while the scheduler was stopped";
    EXPECT_EQ(m_cups.jobDocuments().size(), 0u);

    ASSERT_TRUE(m_cups.resume());
    ASSERT_EQ(m_cups.waitForOutput(1, 30s).size(), 1u) << m_cups.logTail();
    EXPECT_EQ(m_cups.jobDocuments().size(), 1u);
    EXPECT_EQ(findVemraWindows().size(), 1u) << "a message box opened";
    ASSERT_TRUE(m_vemra->isRunning());
}

// EXIT while a job waits for a hung scheduler ends the program cleanly: status
// 0, soon, and no temporary file left behind.
TEST_F(VemraPrinting, ExitWithAJobWaitingEndsCleanly) {
    ASSERT_TRUE(m_cups.pause());
    clickAt(PrintButton.center().x(), PrintButton.center().y());
    ASSERT_TRUE(
        waitFor([this] { return !std::filesystem::is_empty(m_temporaryFolder); }, RedrawTimeout))
        << "no page was written to " << m_temporaryFolder;
    ASSERT_NO_FATAL_FAILURE(clickAt((12675 + 1365 / 2) / 15, (8175 + 840 / 2) / 15));
    ASSERT_TRUE(waitFor([this] { return !m_vemra->isRunning(); }, 10s))
        << "vemra still runs after EXIT";
    EXPECT_EQ(m_vemra->exitStatus(), std::optional<int>(0));
    std::string left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temporaryFolder)) {
        left += " " + entry.path().string();
    }
    EXPECT_EQ(left, "") << "temporary files were left";
}

// Ended by SIGTERM (a session logging out, `kill`) while a job is waiting:
// the program ends as by EXIT, and its temporary page goes with it.
TEST_F(VemraPrinting, TerminatedWithAJobWaitingLeavesNoTemporaryFiles) {
    ASSERT_TRUE(m_cups.pause());
    clickAt(PrintButton.center().x(), PrintButton.center().y());
    ASSERT_TRUE(
        waitFor([this] { return !std::filesystem::is_empty(m_temporaryFolder); }, RedrawTimeout))
        << "no page was written to " << m_temporaryFolder;
    m_vemra->stop();
    EXPECT_EQ(m_vemra->exitStatus(), std::optional<int>(128 + SIGTERM))
        << "not ended through its event loop";
    std::string left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temporaryFolder)) {
        left += " " + entry.path().string();
    }
    EXPECT_EQ(left, "") << "temporary files were left";
}

} // namespace
