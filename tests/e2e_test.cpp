// End-to-end test of the real program on a real X display.
//
// CTest runs this binary inside xvfb-run. Each test starts openbox as the window
// manager, starts vemra, finds its window with xdotool, drives it with synthetic
// mouse clicks and reads the result back from screenshots taken with ImageMagick.
// Geometry below is in twips from the top-left corner of the client area, as the
// window is laid out; at 96 pixels per inch 15 twips are one pixel.

#include "private_cups.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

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
const QRect NearPointTextBox(toPixels(7230), toPixels(1800), toPixels(660), toPixels(390));
const QRect PrintButton(toPixels(10200), toPixels(8325), toPixels(1290), toPixels(690));

// Vertical extent of the naked-eye range bar, and the spans it covers on the scale
// with the start-up amplitude of 3 D: its start-up place (+1 D to +4 D) and its place
// once the far point is +0.25 D (to +3.25 D).
constexpr int RangeBarTop = toPixels(5175);
constexpr int RangeBarBottom = toPixels(5175 + 390);
constexpr int StartUpBarLeft = toPixels(6075);
constexpr int StartUpBarRight = toPixels(6075 + 1815);
constexpr int QuarterDioptreBarLeft = toPixels(5475 + 150);
constexpr int QuarterDioptreBarRight = toPixels(5475 + 150 + 1815);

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

Rgb rgbAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// Readout text is drawn in pure blue on the green box; anti-aliased edges blend the
// two, but the cores of the strokes stay dark blue.
int countDarkBluePixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const Rgb c = rgbAt(image, x, y);
            if (c.b >= 160 && c.r <= 80 && c.g <= 80) {
                ++count;
            }
        }
    }
    return count;
}

std::vector<char*> toArgv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

struct CommandResult {
    int exitCode = -1;
    std::string output;
};

// Runs a program found on PATH to completion and captures its standard output.
CommandResult runCommand(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv = toArgv(args);
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);

    CommandResult result;
    char buffer[4096];
    ssize_t n = 0;
    while (spawnError == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    if (spawnError == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

// Polls the condition until it holds or the timeout passes; true if it held.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// A program running in the background for the length of a test; it is terminated
// when the object goes away, whether the test passed or failed.
class BackgroundProcess {
public:
    explicit BackgroundProcess(const std::vector<std::string>& args) {
        std::vector<char*> argv = toArgv(args);
        if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = 0;
        }
    }
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    ~BackgroundProcess() {
        if (!isRunning()) {
            return;
        }
        kill(m_pid, SIGTERM);
        if (!waitFor([this] { return !isRunning(); }, 3s)) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    bool started() const { return m_pid > 0; }

    // Reaps the process once it has ended, so its pid is never signalled afterwards.
    bool isRunning() {
        if (m_pid <= 0) {
            return false;
        }
        if (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            return true;
        }
        m_pid = 0;
        return false;
    }

private:
    pid_t m_pid = 0;
};

std::optional<int> matchInt(const std::string& text, const std::string& pattern) {
    std::smatch match;
    if (std::regex_search(text, match, std::regex(pattern))) {
        return std::stoi(match[1].str());
    }
    return std::nullopt;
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

bool windowManagerIsUp() {
    return runCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id #") !=
           std::string::npos;
}

// Window id of the mapped window titled "調節力Vemra", empty if there is none yet.
std::string findVemraWindow() {
    const CommandResult found =
        runCommand({"xdotool", "search", "--onlyvisible", "--name", "^調節力Vemra$"});
    if (found.exitCode != 0) {
        return {};
    }
    return found.output.substr(0, found.output.find('\n'));
}

// Position on the screen and size of the window's client area.
std::optional<QRect> clientAreaOf(const std::string& windowId) {
    const std::string info = runCommand({"xwininfo", "-id", windowId}).output;
    const auto x = matchInt(info, R"(Absolute upper-left X:\s+(-?\d+))");
    const auto y = matchInt(info, R"(Absolute upper-left Y:\s+(-?\d+))");
    const auto width = matchInt(info, R"(\n\s*Width:\s+(\d+))");
    const auto height = matchInt(info, R"(\n\s*Height:\s+(\d+))");
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return QRect(*x, *y, *width, *height);
}

class VemraOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X display; CTest runs this test inside xvfb-run";
        }
        char dir[] = "/tmp/vemra_e2e_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_workDir = dir;

        // openbox centres new windows by default; turn that off so that the program's own
        // placement is what the tests see.
        const std::string config = m_workDir + "/openbox-rc.xml";
        std::ofstream(config) << "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
                                 "<placement><center>no</center></placement>"
                                 "</openbox_config>\n";
        m_windowManager.emplace(
            std::vector<std::string>{"openbox", "--sm-disable", "--config-file", config});
        ASSERT_TRUE(m_windowManager->started()) << "openbox could not be started";
        ASSERT_TRUE(waitFor(windowManagerIsUp, StartTimeout)) << "openbox did not come up";

        // This process may have been told to draw off screen; the program must use X.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        m_vemra.emplace(std::vector<std::string>{VEMRA_EXECUTABLE});
        ASSERT_TRUE(m_vemra->started()) << "could not start " << VEMRA_EXECUTABLE;
        ASSERT_TRUE(waitFor(
            [this] {
                m_windowId = findVemraWindow();
                return !m_windowId.empty() || !m_vemra->isRunning();
            },
            StartTimeout))
            << "no window titled 調節力Vemra appeared";
        ASSERT_FALSE(m_windowId.empty()) << "vemra ended before showing its window";

        // The window is ready once its client area is painted in the background colour
        // at the place xwininfo reports; until then the window manager may still move it.
        ASSERT_TRUE(waitFor(
            [this] {
                const std::optional<QRect> area = clientAreaOf(m_windowId);
                if (!area) {
                    return false;
                }
                m_client = *area;
                const QImage client = grabClientArea();
                return !client.isNull() && rgbAt(client, 5, 5) == Background;
            },
            StartTimeout))
            << "the window's client area was never painted in " << Background;
        ASSERT_EQ(m_client.width(), ClientWidth);
        ASSERT_EQ(m_client.height(), ClientHeight);
    }

    void TearDown() override {
        m_vemra.reset();
        m_windowManager.reset();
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

    // The frame adds a title bar and borders around the client area, so allow for them.
    constexpr int FrameAllowance = 40;
    EXPECT_NEAR(m_client.center().x(), ScreenWidth / 2, FrameAllowance) << "client area x";
    EXPECT_NEAR(m_client.center().y(), ScreenHeight / 2, FrameAllowance) << "client area y";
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
        VemraOnScreen::SetUp();
    }

    vemra::test::PrivateCups m_cups;
    vemra::test::ScopedEnvironment m_environment;
};

// Visible windows titled like the program's: its own, and a message box if one opened.
int windowsTitledLikeVemra() {
    const CommandResult found =
        runCommand({"xdotool", "search", "--onlyvisible", "--name", "^調節力Vemra$"});
    int count = 0;
    for (char c : found.output) {
        count += c == '\n' ? 1 : 0;
    }
    return count;
}

TEST_F(VemraPrinting, PrintClickPrintsOneLandscapePageAndLeavesTheWindowAsItWas) {
    const QImage before = grabClientArea();
    ASSERT_FALSE(before.isNull());

    clickAt(PrintButton.center().x(), PrintButton.center().y());
    // Off the window, so that no hover look or tooltip shows in the screenshot.
    ASSERT_EQ(runCommand({"xdotool", "mousemove", "--sync", "0", "0"}).exitCode, 0);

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

    EXPECT_EQ(windowsTitledLikeVemra(), 1) << "a message box opened";
    ASSERT_TRUE(m_vemra->isRunning());

    // Everything but the button, which now has the focus, looks as before.
    const QImage after = grabClientArea();
    ASSERT_FALSE(after.isNull());
    ASSERT_EQ(after.size(), before.size());
    const QRect buttonLook = PrintButton.adjusted(-6, -6, 6, 6);
    int changed = 0;
    std::optional<QPoint> firstChange;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!buttonLook.contains(x, y) && before.pixel(x, y) != after.pixel(x, y)) {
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

} // namespace
