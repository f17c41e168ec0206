// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A zoom chosen on a projector's large screen, kept for the next start, and
// the program then started on a laptop's 1366 × 768 screen: the window opens
// whole on the screen, frame, PRINT and EXIT included. CTest runs this binary
// inside xvfb-run with a screen of that size; openbox frames the window.
#include "x_session.h"

#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace vemra::test_support;
using namespace std::chrono_literals;

TEST(RestoredZoom, WindowOpenedOnASmallerScreenFitsIt) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display; CTest runs this test inside xvfb-run";
    }
    holdDisplayOpen();
    const std::string folder = makeTemporaryFolder("vemra_fit_");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder + "/config/Ostrevia");
    std::ofstream(folder + "/config/Ostrevia/vemra.conf") << "[window]\nzoom=200\n";

    BackgroundProcess windowManager(
        {"openbox", "--sm-disable", "--config-file", writeOpenboxConfig(folder)});
    ASSERT_TRUE(windowManager.started());
    ASSERT_TRUE(waitFor(windowManagerIsUp, 20s)) << "openbox did not come up";

    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    BackgroundProcess vemra({VEMRA_EXECUTABLE});
    ASSERT_TRUE(vemra.started());
    const std::string window = waitForVemraWindow(vemra, 20s);
    ASSERT_FALSE(window.empty()) << "no window appeared";

    // Settled: the same place twice in a row, framed.
    std::optional<QRect> client;
    std::optional<QMargins> frame;
    ASSERT_TRUE(waitFor(
        [&] {
            const std::optional<QRect> now = clientAreaOf(window);
            frame = frameExtentsOf(window);
            const bool settled = now && now == client && frame;
            client = now;
            return settled;
        },
        20s));
    const QRect outer = client->marginsAdded(*frame);
    const QRect screen(0, 0, 1366, 768);
    EXPECT_TRUE(screen.contains(outer))
        << "window with its frame at " << outer.x() << "," << outer.y() << " " << outer.width()
        << " × " << outer.height() << " does not fit the 1366 × 768 screen";
    EXPECT_LT(client->width(), 1942) << "the kept 200 % was made to fit";
    EXPECT_GT(client->width(), 971) << "as large as fits, not back to 100 %";
    // Centred, as far as whole pixels allow.
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);

    vemra.stop();
    std::filesystem::remove_all(folder);
}

} // namespace
