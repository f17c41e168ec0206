// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program's command line, run without any display: help, version,
// complaints, and figures written without opening a window.
#include "x_session.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vemra::test_support;

// A settings folder of the tests' own, empty: the language a user chose last
// time in a window must not decide the language of these messages.
const std::string& emptySettingsFolder() {
    static const std::string folder = makeTemporaryFolder("vemra_cli_settings_");
    return folder;
}

// Runs vemra with no display and English messages (or those of `lang`, with
// more variables of the environment given as NAME=value); the output is
// stdout and stderr together, or stdout alone.
CommandResult vemra(const std::vector<std::string>& options, Capture capture,
                    const char* lang = "en_US.UTF-8",
                    const std::vector<std::string>& environment = {}) {
    std::vector<std::string> command = {"env",
                                        "-u",
                                        "DISPLAY",
                                        "-u",
                                        "WAYLAND_DISPLAY",
                                        "-u",
                                        "QT_QPA_PLATFORM",
                                        "-u",
                                        "LC_ALL",
                                        "-u",
                                        "LC_MESSAGES",
                                        "-u",
                                        "LANGUAGE",
                                        "XDG_CONFIG_HOME=" + emptySettingsFolder(),
                                        std::string("LANG=") + lang};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(VEMRA_EXECUTABLE);
    command.insert(command.end(), options.begin(), options.end());
    return runCommand(command, capture);
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class CommandLineProgram : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeTemporaryFolder("vemra_cli_");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }
    bool folderIsEmpty() const { return std::filesystem::is_empty(folder); }

    std::string folder;
};

TEST_F(CommandLineProgram, HelpAndVersionNeedNoDisplay) {
    CommandResult help = vemra({"--help"}, Capture::StandardOutput);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--distance-lens D"), std::string::npos) << help.output;
    help = vemra({"-h"}, Capture::StandardOutput, "C");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("使い方"), std::string::npos) << help.output;
    const CommandResult version = vemra({"--version"}, Capture::OutputAndErrors);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "vemra " VEMRA_VERSION "\n");
}

// Status 2, one line on stderr naming the option, and no file.
TEST_F(CommandLineProgram, RefusedCommandLinesWriteNothing) {
    const std::string png = folder + "/figure.png";
    const std::vector<std::vector<std::string>> refused = {
        {"--far", "x", "--export", png},
        {"--far", "0.1", "--export", png},
        {"--target", "12.25", "--export", png},
        {"--amplitude", "2", "--near", "3", "--export", png},
        {"--bogus", "--export", png},
        {"--export", folder + "/figure.gif"},
        {"--export", folder + "/figure.svg", "--scale", "2"},
        {"--export", folder + "/no/such/folder/figure.png"},
        {"--export", folder},
    };
    for (const auto& options : refused) {
        std::string shown;
        for (const auto& option : options) {
            shown += option + " ";
        }
        const CommandResult result = vemra(options, Capture::OutputAndErrors);
        EXPECT_EQ(result.exitCode, 2) << shown;
        EXPECT_EQ(result.output.rfind("vemra: ", 0), 0u) << shown << result.output;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1)
            << shown << result.output;
        EXPECT_TRUE(folderIsEmpty()) << shown;
    }
    const CommandResult far = vemra({"--far", "13", "--export", png}, Capture::OutputAndErrors);
    EXPECT_EQ(far.output, "vemra: --far: 13 is out of range (allowed: -7.5 to 12 D in steps of "
                          "0.25 D)\n");
}

struct MessageLanguageCase {
    const char* description;
    const char* lang;
    std::vector<std::string> environment;
    std::vector<std::string> options;
    const char* expected;
};

// The command line's messages speak the language the window would open in,
// by the same rule: --language, then LANGUAGE before the locale, as gettext.
TEST(CommandLineMessages, SpeakTheWindowsLanguage) {
    const MessageLanguageCase cases[] = {
        {"Japanese locale",
         "ja_JP.UTF-8",
         {},
         {"--far", "x"},
         "vemra: --far の値「x」は数値ではありません（-7.5〜12 D、0.25 D 刻み）\n"},
        {"LANGUAGE before LANG",
         "ja_JP.UTF-8",
         {"LANGUAGE=en"},
         {"--far", "x"},
         "vemra: --far: \"x\" is not a number (allowed: -7.5 to 12 D in steps of 0.25 D)\n"},
        {"LANGUAGE ignored under C",
         "C",
         {"LANGUAGE=en"},
         {"--far", "x"},
         "vemra: --far の値「x」は数値ではありません（-7.5〜12 D、0.25 D 刻み）\n"},
        {"LC_MESSAGES before LANG",
         "ja_JP.UTF-8",
         {"LC_MESSAGES=en_GB.UTF-8"},
         {"--far", "x"},
         "vemra: --far: \"x\" is not a number (allowed: -7.5 to 12 D in steps of 0.25 D)\n"},
        {"--language wins",
         "en_US.UTF-8",
         {},
         {"--language", "ja", "--far", "x"},
         "vemra: --far の値「x」は数値ではありません（-7.5〜12 D、0.25 D 刻み）\n"},
    };
    for (const auto& c : cases) {
        const CommandResult result =
            vemra(c.options, Capture::OutputAndErrors, c.lang, c.environment);
        EXPECT_EQ(result.exitCode, 2) << c.description;
        EXPECT_EQ(result.output, c.expected) << c.description;
    }
}

TEST_F(CommandLineProgram, ExportsWithoutADisplayInEachFormat) {
    // The window in Japanese whatever the messages' language (English here).
    const std::vector<std::string> overview = {"--far",       "3",   "--target",   "2.5",
                                               "--near-lens", "3.5", "--language", "ja"};
    auto exportTo = [&](const std::string& name, std::vector<std::string> extra = {}) {
        std::vector<std::string> options = overview;
        options.insert(options.end(), {"--export", folder + "/" + name});
        options.insert(options.end(), extra.begin(), extra.end());
        const CommandResult result = vemra(options, Capture::OutputAndErrors);
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.output;
        return folder + "/" + name;
    };

    EXPECT_EQ(QImage(QString::fromStdString(exportTo("one.png"))).size(), QSize(971, 627));
    EXPECT_EQ(QImage(QString::fromStdString(exportTo("two.png", {"--scale", "2"}))).size(),
              QSize(1942, 1254));

    const std::string svg = readFile(exportTo("figure.SVG"));
    for (const char* readout : {"33.3333333333333", "16.6666666666667", "40", "3.00", "眼前"}) {
        EXPECT_NE(svg.find(std::string(">") + readout), std::string::npos)
            << readout << " not a text of the SVG";
    }

    const std::string pdf = exportTo("figure.pdf");
    const std::string text = runCommand({"pdftotext", pdf, "-"}).output;
    for (const char* readout : {"33.3333333333333", "16.6666666666667", "眼前", "調節力"}) {
        EXPECT_NE(text.find(readout), std::string::npos) << readout << " not in:\n" << text;
    }
    const std::string info = runCommand({"pdfinfo", pdf}).output;
    EXPECT_EQ(matchInt(info, "Pages:\\s+(\\d+)"), 1) << info;
    const std::optional<int> width = matchInt(info, "Page size:\\s+(\\d+)");
    const std::optional<int> height = matchInt(info, "Page size:\\s+[\\d.]+ x (\\d+)");
    ASSERT_TRUE(width && height) << info;
    EXPECT_GT(*width, *height) << "landscape";
}

// A full disk in each format: status 2, one line naming the file and the
// cause, the file that was there unchanged and nothing else left behind.
// The small disk is a tmpfs mounted in a mount namespace of the test's own,
// which needs no root.
TEST_F(CommandLineProgram, FullDiskKeepsTheOldFileAndSaysWhy) {
    if (runCommand({"unshare", "-rm", "true"}, Capture::OutputAndErrors).exitCode != 0) {
        GTEST_SKIP() << "no user and mount namespaces here (unshare -rm) for a small tmpfs";
    }
    const std::string disk = folder + "/disk";
    std::filesystem::create_directory(disk);
    for (const std::string name :
         {"keep.png", "keep.svg", "keep.pdf", "new.png", "new.svg", "new.pdf"}) {
        // Mounts the small disk, puts the old file on it, then exports onto it.
        const std::string script =
            "mount -t tmpfs -o size=24k tmpfs \"$1\" || exit 99; cd \"$1\" || exit 99; "
            "case \"$2\" in keep.*) printf 'old figure' > \"$2\";; esac; "
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES "
            "LANG=en_US.UTF-8 \"$3\" --far 2 --target 2.5 --export \"$1/$2\"; status=$?; "
            "printf '\\n[%s]' \"$status\"; ls -A; [ -f \"$2\" ] && printf '<%s>' \"$(cat \"$2\")\"";
        const CommandResult result =
            runCommand({"unshare", "-rm", "sh", "-c", script, "sh", disk, name, VEMRA_EXECUTABLE},
                       Capture::OutputAndErrors);
        const std::string& out = result.output;
        const std::string expectedLine = "vemra: --export: cannot write \"" + disk + "/" + name +
                                         "\" (No space left on device)\n";
        EXPECT_EQ(out.rfind(expectedLine, 0), 0u) << name << ":\n" << out;
        EXPECT_NE(out.find("\n[2]"), std::string::npos) << name << ":\n" << out;
        if (name.rfind("keep.", 0) == 0) {
            EXPECT_EQ(out.substr(out.find("\n[2]")), "\n[2]" + name + "\n<old figure>")
                << name << ": the old file alone remains, unchanged";
        } else {
            EXPECT_EQ(out.substr(out.find("\n[2]")), "\n[2]") << name << ": nothing remains";
        }
    }
}

// Only regular files are replaced: a device, a FIFO, a folder, or a symbolic
// link to one of them, named as the figure, is refused and stays as it is. A
// link to a regular file is written through.
TEST_F(CommandLineProgram, ExportReplacesOnlyRegularFiles) {
    const std::string fifo = folder + "/fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string toDevice = folder + "/device.svg";
    std::filesystem::create_symlink("/dev/null", toDevice);
    const std::string toFifo = folder + "/fifo-link.pdf";
    std::filesystem::create_symlink(fifo, toFifo);
    const std::string directory = folder + "/directory.png";
    std::filesystem::create_directory(directory);
    for (const std::string& target : {fifo, toDevice, toFifo, directory}) {
        const CommandResult result =
            vemra({"--far", "2", "--export", target}, Capture::OutputAndErrors);
        EXPECT_EQ(result.exitCode, 2) << target;
        EXPECT_EQ(result.output,
                  "vemra: --export: cannot write \"" + target + "\" (not a regular file)\n");
    }
    struct stat status {};
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "/dev/null is still the device";
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(lstat(toDevice.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_TRUE(std::filesystem::is_empty(directory));

    const std::string real = folder + "/real.png";
    const std::string toReal = folder + "/link.png";
    std::filesystem::create_symlink(real, toReal);
    {
        std::ofstream old(real);
        old << "old";
    }
    EXPECT_EQ(vemra({"--export", toReal}, Capture::OutputAndErrors).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(toReal)) << "the link stays a link";
    EXPECT_EQ(QImage(QString::fromStdString(real)).size(), QSize(971, 627));
}

} // namespace
