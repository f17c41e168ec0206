// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of the running program, read from outside.
//
// CTest runs this binary inside dbus-run-session and xvfb-run. Each test starts the
// AT-SPI bus, openbox and vemra with Qt's accessibility bridge switched on, and reads
// the program's accessibility tree with read_accessibility.py (Debian's pyatspi):
// the names screen readers speak for the controls, the drawn texts exposed as
// children of the canvas with their caption, place and visibility, the events that
// announce a change, and where Tab moves the focus.
// Geometry is in twips from the top-left corner of the client area; at 96 pixels per
// inch 15 twips are one pixel.

#include "x_session.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace vemra::test_support;

constexpr int TwipsPerPixel = 15;

QRect twipsToPixels(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

constexpr auto StartTimeout = 20s;
constexpr auto ChangeTimeout = 5s;

// The interpreter Debian's pyatspi belongs to, whatever python3 comes first on PATH.
const std::string SystemPython = "/usr/bin/python3";

// One accessible object as read_accessibility.py prints it.
struct Accessible {
    std::string path; // child indices from the application, "0.0.3"
    std::string role;
    std::string name;
    std::string description;
    std::set<std::string> states;
    std::optional<QRect> extents; // on the screen

    bool showing() const { return states.count("showing") && states.count("visible"); }
    bool focused() const { return states.count("focused") > 0; }
    bool isChildOf(const Accessible& parent) const {
        return path.rfind(parent.path + ".", 0) == 0 &&
               path.find('.', parent.path.size() + 1) == std::string::npos;
    }
    friend std::ostream& operator<<(std::ostream& out, const Accessible& a) {
        return out << a.role << " \"" << a.name << "\"";
    }
};

std::set<std::string> stringsOf(const QJsonArray& array) {
    std::set<std::string> strings;
    for (const QJsonValue& value : array) {
        strings.insert(value.toString().toStdString());
    }
    return strings;
}

std::optional<QRect> rectOf(const QJsonValue& value) {
    const QJsonArray box = value.toArray();
    if (box.size() != 4) {
        return std::nullopt;
    }
    return QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
}

std::vector<QJsonObject> jsonLines(const std::string& text) {
    std::vector<QJsonObject> objects;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
        if (document.isObject()) {
            objects.push_back(document.object());
        }
    }
    return objects;
}

Accessible accessibleFrom(const QJsonObject& object) {
    return {object["path"].toString().toStdString(), object["role"].toString().toStdString(),
            object["name"].toString().toStdString(), object["description"].toString().toStdString(),
            stringsOf(object["states"].toArray()),   rectOf(object["extents"])};
}

using Tree = std::vector<Accessible>;

// An event as read_accessibility.py prints it.
struct Event {
    std::string type;
    int detail1 = 0;
    Accessible source;
};

const Accessible* findOne(const Tree& tree, const std::string& role, const std::string& name) {
    const auto found = std::find_if(tree.begin(), tree.end(), [&](const Accessible& a) {
        return a.role == role && a.name == name;
    });
    return found == tree.end() ? nullptr : &*found;
}

const Accessible* focusedIn(const Tree& tree) {
    const auto found =
        std::find_if(tree.begin(), tree.end(), [](const Accessible& a) { return a.focused(); });
    return found == tree.end() ? nullptr : &*found;
}

std::string describe(const Accessible* accessible) {
    if (accessible == nullptr) {
        return "nothing";
    }
    std::ostringstream out;
    out << *accessible;
    return out.str();
}

// One per line, readable where gtest would print the bytes of each character.
std::string lines(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += "  " + text + "\n";
    }
    return joined;
}

std::string describe(const Tree& tree) {
    std::ostringstream out;
    for (const Accessible& a : tree) {
        out << "  " << a.path << " " << a;
        for (const std::string& state : a.states) {
            out << " " << state;
        }
        out << "\n";
    }
    return out.str();
}

class VemraOverAtSpi : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr ||
            std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
            GTEST_SKIP() << "needs an X display and a D-Bus session; CTest runs this test "
                            "inside dbus-run-session and xvfb-run";
        }
        ASSERT_EQ(
            runCommand({SystemPython, "-c", "import pyatspi"}, Capture::OutputAndErrors).exitCode,
            0)
            << SystemPython << " cannot import pyatspi (Debian package python3-pyatspi)";
        holdDisplayOpen();
        m_workDir = makeTemporaryFolder("vemra_a11y_");
        ASSERT_FALSE(m_workDir.empty());

        // The AT-SPI bus puts its socket in the runtime folder; a private one keeps this
        // test apart from any other session on the machine.
        const std::string runtime = m_workDir + "/runtime";
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        m_atSpiBus.emplace(
            std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"});
        ASSERT_TRUE(m_atSpiBus->started()) << "at-spi-bus-launcher could not be started";
        ASSERT_TRUE(waitFor(atSpiBusIsUp, StartTimeout)) << "the AT-SPI bus did not come up";

        m_windowManager.emplace(std::vector<std::string>{"openbox", "--sm-disable", "--config-file",
                                                         writeOpenboxConfig(m_workDir)});
        ASSERT_TRUE(m_windowManager->started()) << "openbox could not be started";
        ASSERT_TRUE(waitFor(windowManagerIsUp, StartTimeout)) << "openbox did not come up";

        // This process may have been told to draw off screen; the program must use X,
        // and Qt's bridge must talk to the AT-SPI bus although no desktop asked it to.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        setenv("QT_ACCESSIBILITY", "1", 1);
        m_vemra.emplace(program());
        ASSERT_TRUE(m_vemra->started()) << "could not start " << VEMRA_EXECUTABLE;
        m_windowId = waitForVemraWindow(*m_vemra, StartTimeout);
        ASSERT_FALSE(m_windowId.empty())
            << (m_vemra->isRunning() ? "no window titled 調節力Vemra appeared"
                                     : "vemra ended before showing its window");

        // Ready once the canvas is on the AT-SPI desktop where the window's client area is.
        m_tree = waitForTree(
            [this](const Tree& tree) {
                const Accessible* canvas = findOne(tree, "canvas", "目盛り");
                const std::optional<QRect> client = clientAreaOf(m_windowId);
                if (canvas == nullptr || !canvas->extents || !client) {
                    return false;
                }
                m_client = *client;
                return *canvas->extents == m_client;
            },
            StartTimeout);
        const Accessible* canvas = findOne(m_tree, "canvas", "目盛り");
        ASSERT_NE(canvas, nullptr) << "no canvas named 目盛り";
        ASSERT_TRUE(canvas->extents);
        m_canvas = *canvas;
    }

    // The program and its arguments.
    virtual std::vector<std::string> program() const { return {VEMRA_EXECUTABLE}; }

    void TearDown() override {
        m_events.reset();
        m_vemra.reset();
        m_windowManager.reset();
        m_atSpiBus.reset();
        if (!m_workDir.empty()) {
            std::filesystem::remove_all(m_workDir);
        }
    }

    static bool atSpiBusIsUp() {
        // Asks the session bus, not the AT-SPI bus itself: a call to org.a11y.Bus would
        // start a second one through D-Bus activation.
        return runCommand({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                           "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                           "string:org.a11y.Bus"})
                   .output.find("boolean true") != std::string::npos;
    }

    // The program's accessibility tree as now seen over AT-SPI; empty if it was not found.
    Tree readTree() {
        const CommandResult read =
            runCommand({SystemPython, VEMRA_READ_ACCESSIBILITY, "tree"}, Capture::StandardOutput);
        Tree tree;
        if (read.exitCode == 0) {
            for (const QJsonObject& object : jsonLines(read.output)) {
                tree.push_back(accessibleFrom(object));
            }
        }
        return tree;
    }

    // Reads the tree until the condition holds; fails the test if it never does.
    template <typename Condition>
    Tree waitForTree(Condition condition, std::chrono::milliseconds timeout,
                     const std::string& what = "the canvas at the window's client area") {
        Tree tree;
        const bool held = waitFor(
            [&] {
                tree = readTree();
                return !tree.empty() && condition(tree);
            },
            timeout);
        EXPECT_TRUE(held) << "never saw " << what << "; last tree read:\n" << describe(tree);
        return tree;
    }

    // Where a child of the canvas is, in pixels from the top-left of the client area.
    QRect placeOnCanvas(const Accessible& text) const {
        return text.extents->translated(-m_canvas.extents->topLeft());
    }

    std::vector<const Accessible*> drawnTexts(const Tree& tree, const std::string& name) const {
        std::vector<const Accessible*> texts;
        for (const Accessible& a : tree) {
            if (a.isChildOf(m_canvas) && a.name == name) {
                texts.push_back(&a);
            }
        }
        return texts;
    }

    void clickTwips(int left, int top, int width, int height) {
        const QPoint centre = twipsToPixels(left, top, width, height).center();
        // No --sync: this xdotool can wait its full 15 s for a motion it has already seen
        // through. The server makes the move before the click either way.
        ASSERT_EQ(runCommand({"xdotool", "mousemove", std::to_string(m_client.x() + centre.x()),
                              std::to_string(m_client.y() + centre.y()), "click", "1"})
                      .exitCode,
                  0);
    }

    void clickDistanceSpectacles() { clickTwips(240, 5880, 1455, 735); }

    void startListening() {
        m_eventsFile = m_workDir + "/events.jsonl";
        m_events.emplace(std::vector<std::string>{SystemPython, VEMRA_READ_ACCESSIBILITY, "events"},
                         m_eventsFile);
        ASSERT_TRUE(waitFor(
            [this] {
                std::ifstream in(m_eventsFile);
                std::string line;
                return std::getline(in, line) && line.find("listening") != std::string::npos;
            },
            StartTimeout))
            << "the event listener did not start";
    }

    std::vector<Event> eventsSoFar() const {
        std::ifstream in(m_eventsFile);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<Event> events;
        for (const QJsonObject& object : jsonLines(text.str())) {
            if (object.contains("type")) {
                events.push_back({object["type"].toString().toStdString(),
                                  object["detail1"].toInt(), accessibleFrom(object)});
            }
        }
        return events;
    }

    // Waits until an event of the type with the detail has come from an object of the role
    // and name; fails the test if none does.
    void expectEvent(const std::string& type, int detail1, const std::string& role,
                     const std::string& name) {
        std::vector<Event> events;
        const bool arrived = waitFor(
            [&] {
                events = eventsSoFar();
                return std::any_of(events.begin(), events.end(), [&](const Event& e) {
                    return e.type == type && e.detail1 == detail1 && e.source.role == role &&
                           e.source.name == name;
                });
            },
            ChangeTimeout);
        std::ostringstream seen;
        for (const Event& e : events) {
            seen << "  " << e.type << " " << e.detail1 << " " << e.source << "\n";
        }
        EXPECT_TRUE(arrived) << "no " << type << " (" << detail1 << ") from " << role << " \""
                             << name << "\"; events seen:\n"
                             << seen.str();
    }

    // Presses Tab and waits for the focus to move; the newly focused object.
    std::string pressTab(const std::string& focusedBefore) {
        EXPECT_EQ(runCommand({"xdotool", "key", "Tab"}).exitCode, 0);
        std::string now;
        waitFor(
            [&] {
                now = describe(focusedIn(readTree()));
                return now != focusedBefore && now != "nothing";
            },
            ChangeTimeout);
        return now;
    }

    std::string m_workDir;
    std::optional<BackgroundProcess> m_atSpiBus;
    std::optional<BackgroundProcess> m_windowManager;
    std::optional<BackgroundProcess> m_vemra;
    std::optional<BackgroundProcess> m_events;
    std::string m_eventsFile;
    std::string m_windowId;
    QRect m_client;
    Tree m_tree;         // as read at start
    Accessible m_canvas; // as read at start
};

TEST_F(VemraOverAtSpi, ScrollBarsAndReadoutsAreNamedAfterTheirPanels) {
    struct Control {
        std::string role;
        std::string name;
        bool showingAtStart;
    };
    const std::vector<Control> controls = {
        {"scroll bar", "遠点", true},
        {"scroll bar", "調節力", true},
        {"scroll bar", "近点", true},
        {"scroll bar", "明視位置", true},
        {"scroll bar", "遠用眼鏡", false},
        {"scroll bar", "近用眼鏡", false},
        {"text", "遠点（cm）", true},
        {"text", "近点（cm）", true},
        {"text", "調節力（D）", true},
        {"text", "明視位置（cm）", true},
        {"text", "必要調節力 裸眼（D）", false},
        {"text", "必要調節力 遠用眼鏡（D）", false},
        {"text", "必要調節力 近用眼鏡（D）", false},
    };
    for (const Control& control : controls) {
        const auto count = std::count_if(m_tree.begin(), m_tree.end(), [&](const Accessible& a) {
            return a.role == control.role && a.name == control.name;
        });
        EXPECT_EQ(count, 1) << control.role << " \"" << control.name << "\"\n" << describe(m_tree);
        const Accessible* found = findOne(m_tree, control.role, control.name);
        if (found != nullptr) {
            EXPECT_EQ(found->showing(), control.showingAtStart) << *found;
        }
    }
    // Every scroll bar and text box has a name; an unnamed one would be read out as
    // "scroll bar" alone.
    for (const Accessible& a : m_tree) {
        if (a.role == "scroll bar" || a.role == "text") {
            EXPECT_FALSE(a.name.empty()) << "unnamed " << a.role << " at " << a.path;
        }
    }
}

// A scroll bar says its value as dioptres with the distance and its side, a
// readout its distance with the side, and each key press on a bar is
// announced once, by the window's status, naming what changed.
TEST_F(VemraOverAtSpi, ValuesCarryTheirSideAndEachGestureIsAnnouncedOnce) {
    const auto describes = [](const Tree& tree, const std::string& role, const std::string& name,
                              const std::string& description) {
        const Accessible* found = findOne(tree, role, name);
        return found != nullptr && found->description == description;
    };
    const auto pressOnFarPoint = [](const std::string& key, int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(runCommand({"xdotool", "key", key}).exitCode, 0);
        }
    };
    ASSERT_TRUE(findOne(m_tree, "scroll bar", "遠点")->focused());
    pressOnFarPoint("Left", 4); // −1 D
    waitForTree(
        [&](const Tree& tree) {
            return describes(tree, "scroll bar", "遠点", "−1.00 D、眼後 100 cm") &&
                   describes(tree, "text", "遠点（cm）", "眼後 100 cm（−1.00 D）") &&
                   describes(tree, "scroll bar", "調節力", "3.00 D");
        },
        ChangeTimeout, "the far point at −1 D with its side");

    startListening();
    ASSERT_FALSE(HasFatalFailure());
    pressOnFarPoint("Right", 1);
    expectEvent(
        "object:property-change:accessible-name", 0, "status bar",
        "遠点：眼後 133.333333333333 cm（−0.75 D）。近点：眼前 44.4444444444444 cm（+2.25 D）");
    pressOnFarPoint("Right", 11); // +2 D
    waitForTree(
        [&](const Tree& tree) {
            return describes(tree, "scroll bar", "遠点", "+2.00 D、眼前 50 cm") &&
                   describes(tree, "text", "遠点（cm）", "眼前 50 cm（+2.00 D）") &&
                   describes(tree, "text", "近点（cm）", "眼前 20 cm（+5.00 D）");
        },
        ChangeTimeout, "the far point at +2 D with its side");
    const auto announcements = [this] {
        const std::vector<Event> events = eventsSoFar();
        return std::count_if(events.begin(), events.end(), [](const Event& e) {
            return e.type == "object:property-change:accessible-name" &&
                   e.source.role == "status bar";
        });
    };
    waitFor([&] { return announcements() >= 12; }, ChangeTimeout);
    std::this_thread::sleep_for(500ms); // time for a second announcement of a press to come
    EXPECT_EQ(announcements(), 12) << "one announcement for each of 12 key presses";
}

TEST_F(VemraOverAtSpi, DrawnTextsAreChildrenOfTheCanvasWithCaptionPlaceAndVisibility) {
    struct DrawnText {
        std::string name;
        int left, top, width, height; // twips
        bool showingAtStart;
    };
    const std::vector<DrawnText> texts = {
        {"調節力Vemra", 525, 450, 3765, 585, true},
        {"遠点", 2700, 1800, 915, 315, true},
        {"明視位置", 9225, 1800, 1440, 315, true},
        {"眼 後", 3825, 3150, 1065, 315, true},
        {"眼 前", 6150, 3150, 1065, 315, true},
        {"距離 (cm)", 1500, 3225, 1290, 315, true},
        {"屈折力 (Ｄ）", 1500, 4950, 1440, 315, true},
        {"必要調節力", 11475, 4950, 1290, 240, false},
        {"裸 眼 ", 5100, 5250, 840, 315, false},
        {"0 Ｄ 装用", 3450, 6150, 1890, 315, false},
        {"+1.0 D 装用", 4350, 6900, 2190, 315, false},
        {"(ADD +1D)", 4350, 7200, 2115, 315, false},
    };
    for (const DrawnText& text : texts) {
        const auto found = drawnTexts(m_tree, text.name);
        ASSERT_EQ(found.size(), 1u) << "drawn text \"" << text.name << "\"\n" << describe(m_tree);
        const Accessible& a = *found.front();
        EXPECT_EQ(a.role, "label") << a;
        EXPECT_EQ(a.showing(), text.showingAtStart) << a;
        ASSERT_TRUE(a.extents) << a;
        const QRect expected = twipsToPixels(text.left, text.top, text.width, text.height);
        const QRect place = placeOnCanvas(a);
        EXPECT_NEAR(place.x(), expected.x(), 1) << a;
        EXPECT_NEAR(place.y(), expected.y(), 1) << a;
        EXPECT_NEAR(place.width(), expected.width(), 1) << a;
        EXPECT_NEAR(place.height(), expected.height(), 1) << a;
    }

    // The side and unit labels of the readouts, all hidden until a handler first runs.
    struct Repeated {
        std::string name;
        std::size_t count;
    };
    for (const Repeated& repeated :
         {Repeated{"眼前", 3}, Repeated{"眼後", 2}, Repeated{"cm", 3}, Repeated{"D", 4}}) {
        const auto found = drawnTexts(m_tree, repeated.name);
        EXPECT_EQ(found.size(), repeated.count) << "drawn texts \"" << repeated.name << "\"";
    }

    // Every exposed text lies on the canvas.
    for (const Accessible& a : m_tree) {
        if (a.isChildOf(m_canvas)) {
            ASSERT_TRUE(a.extents) << a;
            EXPECT_TRUE(m_canvas.extents->contains(*a.extents)) << a << " lies off the canvas";
        }
    }
}

TEST_F(VemraOverAtSpi, PuttingOnDistanceSpectaclesShowsAndAnnouncesTheLensPower) {
    const std::string power = "-1.00D 装用"; // against the naked-eye bar's start place
    ASSERT_TRUE(drawnTexts(m_tree, power).empty()) << "lens power shown before spectacles";
    startListening();
    ASSERT_FALSE(HasFatalFailure());

    clickDistanceSpectacles();
    const Tree on = waitForTree(
        [&](const Tree& tree) {
            const auto found = drawnTexts(tree, power);
            return found.size() == 1 && found.front()->showing();
        },
        ChangeTimeout, "the lens power \"" + power + "\" showing");
    const auto caption = drawnTexts(on, power);
    ASSERT_EQ(caption.size(), 1u);
    // Placed 2040 twips left of the lens bar, which stays at its start place, 5475.
    const QRect place = placeOnCanvas(*caption.front());
    const QRect expected = twipsToPixels(5475 - 2040, 6150, 1890, 315);
    EXPECT_NEAR(place.x(), expected.x(), 1);
    EXPECT_NEAR(place.y(), expected.y(), 1);

    // The spectacles' scroll bar, readout and its unit come with the lens.
    const Accessible* lens = findOne(on, "scroll bar", "遠用眼鏡");
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->showing());
    const Accessible* readout = findOne(on, "text", "必要調節力 遠用眼鏡（D）");
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->showing());
    EXPECT_NE(findOne(on, "push button", "　遠用眼鏡　はずす"), nullptr)
        << "the button does not offer to take the spectacles off";

    // A screen reader hears of it without reading the tree again.
    expectEvent("object:property-change:accessible-name", 0, "label", power);
    expectEvent("object:state-changed:showing", 1, "label", power);

    // Taking them off hides the caption again, and says so.
    clickDistanceSpectacles();
    waitForTree(
        [&](const Tree& tree) {
            const auto found = drawnTexts(tree, power);
            return found.size() == 1 && !found.front()->showing();
        },
        ChangeTimeout, "the lens power \"" + power + "\" hidden");
    expectEvent("object:state-changed:showing", 0, "label", power);
}

TEST_F(VemraOverAtSpi, TabVisitsTheShownControlsInTheirOrder) {
    const std::string farPoint = "scroll bar \"遠点\"";
    EXPECT_EQ(describe(focusedIn(m_tree)), farPoint) << "the first control holds the focus";

    // Read-only readouts are no Tab stops, and hidden controls are skipped.
    const std::vector<std::string> atStart = {
        "scroll bar \"近点\"",
        "push button \"終 了\"",
        "push button \"PRINT\"",
        "scroll bar \"明視位置\"",
        "push button \"　画面クリア　START\"",
        "scroll bar \"調節力\"",
        "push button \"　遠用眼鏡　かける\"",
        "push button \"　近用眼鏡　かける\"",
        farPoint,
    };
    std::string focused = farPoint;
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < atStart.size(); ++i) {
        focused = pressTab(focused);
        visited.push_back(focused);
    }
    EXPECT_EQ(visited, atStart) << "visited:\n"
                                << lines(visited) << "expected:\n"
                                << lines(atStart);

    // With the distance spectacles on, their scroll bar and readout join in, in place.
    clickDistanceSpectacles();
    waitForTree(
        [](const Tree& tree) {
            const Accessible* lens = findOne(tree, "scroll bar", "遠用眼鏡");
            return lens != nullptr && lens->showing();
        },
        ChangeTimeout, "the distance spectacles' scroll bar showing");
    const std::vector<std::string> withSpectacles = {
        farPoint,
        "scroll bar \"近点\"",
        "push button \"終 了\"",
        "push button \"PRINT\"",
        "scroll bar \"明視位置\"",
        "scroll bar \"遠用眼鏡\"",
        "text \"必要調節力 遠用眼鏡（D）\"",
        "push button \"　画面クリア　START\"",
        "scroll bar \"調節力\"",
        "push button \"　遠用眼鏡　はずす\"",
        "push button \"　近用眼鏡　かける\"",
    };
    focused = describe(focusedIn(readTree()));
    visited.clear();
    for (std::size_t i = 0; i < withSpectacles.size(); ++i) {
        focused = pressTab(focused);
        visited.push_back(focused);
    }
    // The click may or may not have moved the focus to the button; compare the cycle
    // from wherever it went.
    const auto start = std::find(withSpectacles.begin(), withSpectacles.end(), visited.front());
    ASSERT_NE(start, withSpectacles.end()) << visited.front();
    std::vector<std::string> expected(start, withSpectacles.end());
    expected.insert(expected.end(), withSpectacles.begin(), start);
    EXPECT_EQ(visited, expected) << "visited:\n"
                                 << lines(visited) << "expected:\n"
                                 << lines(expected);
}

// Practice opens beside the window: its widgets carry the names a screen
// reader and a test harness find them by, the case's figures in Case's
// description.
class PracticeOverAtSpi : public VemraOverAtSpi {
protected:
    std::vector<std::string> program() const override {
        return {VEMRA_EXECUTABLE, "--practice", "7"};
    }
};

TEST_F(PracticeOverAtSpi, ThePanelsWidgetsAreNamed) {
    const Tree tree =
        waitForTree([](const Tree& now) { return findOne(now, "label", "Case") != nullptr; },
                    StartTimeout, "the practice panel's Case");
    const Accessible* practice = findOne(tree, "label", "Case");
    ASSERT_NE(practice, nullptr);
    // Seed 7's first case, as on the page.
    EXPECT_EQ(practice->description, "far=-5 amplitude=11.5 target=0 age=16");
    for (const auto& [role, name] :
         std::vector<std::pair<std::string, std::string>>{{"label", "Question1"},
                                                          {"text", "Answer1"},
                                                          {"combo box", "Side1"},
                                                          {"label", "Result1"},
                                                          {"push button", "Check"},
                                                          {"push button", "Show"},
                                                          {"label", "Question3"}}) {
        EXPECT_NE(findOne(tree, role, name), nullptr) << role << " " << name;
    }
}

} // namespace
