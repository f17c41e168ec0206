// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the real program where it cannot work as intended: no display at
// all, a display that does not answer, and no Japanese font installed.
#include "x_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace vemra::test_support;

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct NoDisplayCase {
    const char* name;
    const char* display; // null: DISPLAY unset
    const char* lang;
    const char* expected;
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

// One clear line and exit status 1, instead of Qt's plugin diagnostics and an abort.
TEST_P(NoDisplayTest, SaysSoOnOneLineAndExitsWithStatusOne) {
    const NoDisplayCase& c = GetParam();
    std::vector<std::string> command = {
        "env",    "-u", "QT_QPA_PLATFORM", "-u", "WAYLAND_DISPLAY", "-u",
        "LC_ALL", "-u", "LC_MESSAGES",     "-u", "LANGUAGE"};
    if (c.display == nullptr) {
        command.insert(command.end(), {"-u", "DISPLAY"});
    } else {
        command.push_back(std::string("DISPLAY=") + c.display);
    }
    command.push_back(std::string("LANG=") + c.lang);
    command.push_back(VEMRA_EXECUTABLE);
    const CommandResult result = runCommand(command, Capture::OutputAndErrors);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, std::string(c.expected) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Start, NoDisplayTest,
    ::testing::Values(
        NoDisplayCase{"Unset", nullptr, "en_US.UTF-8",
                      "vemra: cannot open a window: no display (DISPLAY is not set)"},
        NoDisplayCase{"Unreachable", ":4091", "en_US.UTF-8",
                      "vemra: cannot open a window: cannot connect to display :4091"},
        NoDisplayCase{"UnsetUnderAJapaneseLocale", nullptr, "ja_JP.UTF-8",
                      "vemra: ウィンドウを開けません: ディスプレイがありません（DISPLAY "
                      "が設定されていません）"},
        NoDisplayCase{"UnreachableUnderAJapaneseLocale", ":4091", "ja_JP.UTF-8",
                      "vemra: ウィンドウを開けません: ディスプレイ :4091 に接続できません"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a Japanese face the window still opens, and stderr names the missing
// face and the Debian package that provides one.
TEST(NoJapaneseFont, WindowOpensAndTheMissingFontIsNamed) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display; CTest runs this test inside xvfb-run";
    }
    holdDisplayOpen();
    const std::string folder = makeTemporaryFolder("vemra_nofont_");
    ASSERT_FALSE(folder.empty());
    // A fontconfig set-up that knows only the DejaVu faces, which have no Japanese glyphs.
    std::ofstream(folder + "/fonts.conf")
        << "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
           "<dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>"
        << folder << "/cache</cachedir></fontconfig>\n";
    const std::string errors = folder + "/stderr.txt";
    BackgroundProcess vemra({"sh", "-c",
                             "QT_QPA_PLATFORM=xcb FONTCONFIG_FILE=\"$1/fonts.conf\" exec \"$2\" "
                             "2>\"$1/stderr.txt\"",
                             "vemra-without-japanese-fonts", folder, VEMRA_EXECUTABLE});
    ASSERT_TRUE(vemra.started());
    EXPECT_FALSE(waitForVemraWindow(vemra, 20s).empty()) << "no window appeared; stderr:\n"
                                                         << readFile(errors);
    EXPECT_TRUE(vemra.isRunning());
    const std::string said = readFile(errors);
    EXPECT_NE(said.find("no Japanese Gothic font found"), std::string::npos) << said;
    EXPECT_NE(said.find("IPAPGothic"), std::string::npos) << said;
    EXPECT_NE(said.find("fonts-ipafont-gothic"), std::string::npos) << said;
    vemra.stop();
    std::filesystem::remove_all(folder);
}

} // namespace
