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
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vemra::test_support;

// A settings folder of the tests' own, empty: the language a user chose last
// time in a window must not decide the language of these messages.
const std::string& emptySettingsFolder() {
    // A function-local static, so the folder is made on the first call and every later run of
    // vemra in this test binary shares that same empty settings folder.
    static const std::string folder = makeTemporaryFolder("vemra_cli_settings_");
    return folder;
}

// Runs vemra with no display and English messages (or those of `lang`, with
// more variables of the environment given as NAME=value); the output is
// stdout and stderr together, or stdout alone.
CommandResult vemra(const std::vector<std::string>& options, Capture capture,
                    const char* lang = "en_US.UTF-8",
                    const std::vector<std::string>& environment = {}) {
    // env -u removes the display variables so the program cannot reach a window system. It also
    // removes LC_ALL, LC_MESSAGES and LANGUAGE, so LANG alone picks the message language unless
    // `environment` sets one of them again. XDG_CONFIG_HOME points the saved settings at the empty
    // folder.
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
    // Extra NAME=value entries go after LANG and before the executable, so env still reads them as
    // assignments; the case tests rely on this to add LANGUAGE=en or LC_MESSAGES back.
    command.insert(command.end(), environment.begin(), environment.end());
    // Everything after the executable is passed to vemra as its own arguments, in the given order.
    command.push_back(VEMRA_EXECUTABLE);
    command.insert(command.end(), options.begin(), options.end());
    return runCommand(command, capture);
}

// Reads the file in binary mode, so the SVG's UTF-8 text is compared byte for byte; a file that
// cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class CommandLineProgram : public ::testing::Test {
protected:
    // Each test gets a fresh folder of its own; an empty path is taken to mean the folder could
    // not be made, and the assertion stops the test.
    void SetUp() override {
        folder = makeTemporaryFolder("vemra_cli_");
        ASSERT_FALSE(folder.empty());
    }
    // The guard keeps an empty path from ever reaching remove_all.
    void TearDown() override {
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }
    // Used after refused commands to show that no figure, partial file or temporary file was left
    // in the folder.
    bool folderIsEmpty() const { return std::filesystem::is_empty(folder); }

    std::string folder;
};

TEST_F(CommandLineProgram, HelpAndVersionNeedNoDisplay) {
    // With LANG=en_US.UTF-8 the help is in English and lists the distance lens option with its
    // unit.
    CommandResult help = vemra({"--help"}, Capture::StandardOutput);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--distance-lens D"), std::string::npos) << help.output;
    // LANG=C gives Japanese help, the same rule the locale test in command_line_test checks: the C
    // locale counts as Japanese.
    help = vemra({"-h"}, Capture::StandardOutput, "C");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("使い方"), std::string::npos) << help.output;
    // Both streams are captured, so the equality also shows that --version writes nothing to
    // stderr.
    const CommandResult version = vemra({"--version"}, Capture::OutputAndErrors);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "vemra " VEMRA_VERSION "\n");
}

// Status 2, one line on stderr naming the option, and no file.
TEST_F(CommandLineProgram, RefusedCommandLinesWriteNothing) {
    const std::string png = folder + "/figure.png";
    // Each entry fails for a different reason: not a number, 0.1 not on the 0.25 D step, a target
    // above 12 D, --amplitude together with --near, an unknown option, an unsupported format,
    // --scale with an SVG, a parent folder that does not exist, and the folder itself named as the
    // figure.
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
        // The command joined with spaces, printed with any failed expectation so the failing entry
        // can be identified.
        std::string shown;
        for (const auto& option : options) {
            shown += option + " ";
        }
        const CommandResult result = vemra(options, Capture::OutputAndErrors);
        EXPECT_EQ(result.exitCode, 2) << shown;
        // rfind with position 0 can only match at the start, so this tests that the output begins
        // with "vemra: ".
        EXPECT_EQ(result.output.rfind("vemra: ", 0), 0u) << shown << result.output;
        // Exactly one newline in stdout and stderr together means a single line of complaint.
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1)
            << shown << result.output;
        // Checked after every entry, so even the missing-folder case must not create
        // "no/such/folder".
        EXPECT_TRUE(folderIsEmpty()) << shown;
    }
    // 13 is a multiple of 0.25 but above 12, so the message reports the range rather than the
    // step.
    const CommandResult far = vemra({"--far", "13", "--export", png}, Capture::OutputAndErrors);
    EXPECT_EQ(far.output, "vemra: --far: 13 is out of range (allowed: -7.5 to 12 D in steps of "
                          "0.25 D)\n");
}

// One row of the language test: the LANG value, extra NAME=value variables, the options, and the
// exact stderr line expected.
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
    // The cases check the priority order: LANGUAGE=en overrides a Japanese LANG, LANGUAGE is
    // ignored when LANG=C (which gives Japanese), LC_MESSAGES overrides LANG, and --language ja
    // overrides an English locale. Each case passes "x" to --far, so each one fails with the same
    // message text.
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
        // "x" is always refused, so every case must end with status 2; only the language of the
        // line differs.
        EXPECT_EQ(result.exitCode, 2) << c.description;
        EXPECT_EQ(result.output, c.expected) << c.description;
    }
}

TEST_F(CommandLineProgram, ExportsWithoutADisplayInEachFormat) {
    // The window in Japanese whatever the messages' language (English here).
    const std::vector<std::string> overview = {"--far",       "3",   "--target",   "2.5",
                                               "--near-lens", "3.5", "--language", "ja"};
    // Builds the options, exports, expects status 0 and returns the path so the caller can open
    // the result. EXPECT rather than ASSERT lets the other formats still be checked after one
    // fails.
    auto exportTo = [&](const std::string& name, std::vector<std::string> extra = {}) {
        std::vector<std::string> options = overview;
        options.insert(options.end(), {"--export", folder + "/" + name});
        options.insert(options.end(), extra.begin(), extra.end());
        const CommandResult result = vemra(options, Capture::OutputAndErrors);
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.output;
        return folder + "/" + name;
    };

    // --scale 2 doubles both sides: 971 × 627 becomes 1942 × 1254.
    EXPECT_EQ(QImage(QString::fromStdString(exportTo("one.png"))).size(), QSize(971, 627));
    EXPECT_EQ(QImage(QString::fromStdString(exportTo("two.png", {"--scale", "2"}))).size(),
              QSize(1942, 1254));

    // The upper-case ".SVG" is accepted, so the extension check ignores case. A readout is only
    // matched right after '>', which means it must be the content of a text element, not an
    // attribute value. 33.3333333333333 is 100/3 cm for the 3 D far point.
    const std::string svg = readFile(exportTo("figure.SVG"));
    for (const char* readout : {"33.3333333333333", "16.6666666666667", "40", "3.00", "眼前"}) {
        EXPECT_NE(svg.find(std::string(">") + readout), std::string::npos)
            << readout << " not a text of the SVG";
    }

    const std::string pdf = exportTo("figure.pdf");
    // Searching pdftotext's output shows the readouts, including the Japanese words, can be
    // extracted from the PDF as text.
    const std::string text = runCommand({"pdftotext", pdf, "-"}).output;
    for (const char* readout : {"33.3333333333333", "16.6666666666667", "眼前", "調節力"}) {
        EXPECT_NE(text.find(readout), std::string::npos) << readout << " not in:\n" << text;
    }
    const std::string info = runCommand({"pdfinfo", pdf}).output;
    // pdfinfo prints "Page size: W x H pts". The first pattern takes the integer part of W; the
    // second skips all of W, decimals included, and takes the integer part of H.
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
    // unshare -r maps the user to root inside a new user namespace and -m adds a mount namespace.
    // If even `true` cannot run there, the tmpfs cannot be mounted, so the test is skipped instead
    // of failing.
    if (runCommand({"unshare", "-rm", "true"}, Capture::OutputAndErrors).exitCode != 0) {
        GTEST_SKIP() << "no user and mount namespaces here (unshare -rm) for a small tmpfs";
    }
    const std::string disk = folder + "/disk";
    std::filesystem::create_directory(disk);
    // keep.* names get an old file before the export and new.* names do not. Each pass runs a new
    // unshare, so it gets a fresh empty tmpfs and no file carries over between passes.
    for (const std::string name :
         {"keep.png", "keep.svg", "keep.pdf", "new.png", "new.svg", "new.pdf"}) {
        // Mounts the small disk, puts the old file on it, then exports onto it.
        const std::string script =
            "mount -t tmpfs -o size=24k tmpfs \"$1\" || exit 99; cd \"$1\" || exit 99; "
            "case \"$2\" in keep.*) printf 'old figure' > \"$2\";; esac; "
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES "
            "LANG=en_US.UTF-8 \"$3\" --far 2 --target 2.5 --export \"$1/$2\"; status=$?; "
            "printf '\\n[%s]' \"$status\"; ls -A; [ -f \"$2\" ] && printf '<%s>' \"$(cat \"$2\")\"";
        // After "sh -c script", the word "sh" becomes $0, so the disk, the file name and the
        // executable arrive as $1, $2 and $3.
        const CommandResult result =
            runCommand({"unshare", "-rm", "sh", "-c", script, "sh", disk, name, VEMRA_EXECUTABLE},
                       Capture::OutputAndErrors);
        const std::string& out = result.output;
        const std::string expectedLine = "vemra: --export: cannot write \"" + disk + "/" + name +
                                         "\" (No space left on device)\n";
        // The complaint must come first in the combined output, ahead of the script's own
        // printing, and must name the full path and the system's cause.
        EXPECT_EQ(out.rfind(expectedLine, 0), 0u) << name << ":\n" << out;
        EXPECT_NE(out.find("\n[2]"), std::string::npos) << name << ":\n" << out;
        if (name.rfind("keep.", 0) == 0) {
            // For keep.png the tail must be exactly "\n[2]keep.png\n<old figure>": the listing
            // shows only the old file, and its content is unchanged.
            EXPECT_EQ(out.substr(out.find("\n[2]")), "\n[2]" + name + "\n<old figure>")
                << name << ": the old file alone remains, unchanged";
        } else {
            // For new files nothing follows the status: no partial figure and no temporary file
            // remain.
            EXPECT_EQ(out.substr(out.find("\n[2]")), "\n[2]") << name << ": nothing remains";
        }
    }
}

// Only regular files are replaced: a device, a FIFO, a folder, or a symbolic
// link to one of them, named as the figure, is refused and stays as it is. A
// link to a regular file is written through.
TEST_F(CommandLineProgram, ExportReplacesOnlyRegularFiles) {
    const std::string fifo = folder + "/fifo.png";
    // A FIFO named like a PNG. The expected "not a regular file" shows the program checks the file
    // type before writing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string toDevice = folder + "/device.svg";
    // A link to /dev/null, a character device; the link name ends in ".svg" so the format itself
    // is accepted.
    std::filesystem::create_symlink("/dev/null", toDevice);
    const std::string toFifo = folder + "/fifo-link.pdf";
    std::filesystem::create_symlink(fifo, toFifo);
    const std::string directory = folder + "/directory.png";
    std::filesystem::create_directory(directory);
    // Each target is refused with the same message, which quotes the path exactly as given on the
    // command line.
    for (const std::string& target : {fifo, toDevice, toFifo, directory}) {
        const CommandResult result =
            vemra({"--far", "2", "--export", target}, Capture::OutputAndErrors);
        EXPECT_EQ(result.exitCode, 2) << target;
        EXPECT_EQ(result.output,
                  "vemra: --export: cannot write \"" + target + "\" (not a regular file)\n");
    }
    struct stat status {};
    // stat follows the path, so this checks /dev/null itself; the later lstat calls check the FIFO
    // and the link without following them.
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
    // link.png points to real.png, which is filled with "old" below; the export through the link
    // must replace real.png and keep the link as a link.
    std::filesystem::create_symlink(real, toReal);
    {
        std::ofstream old(real);
        old << "old";
    }
    EXPECT_EQ(vemra({"--export", toReal}, Capture::OutputAndErrors).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(toReal)) << "the link stays a link";
    // With no case options the PNG has the same 971 × 627 size as the one with options, so the
    // size does not depend on the case.
    EXPECT_EQ(QImage(QString::fromStdString(real)).size(), QSize(971, 627));
}

// The text of a PDF as pdftotext reads it.
std::string pdfText(const std::string& path) {
    // -enc UTF-8 makes the Japanese text comparable to UTF-8 literals. Only stdout is captured, so
    // warnings on stderr do not mix into the text.
    return runCommand({"pdftotext", "-enc", "UTF-8", path, "-"}, Capture::StandardOutput).output;
}

// Quarter dioptres of a link's value ("-2", "0.25").
int quartersOf(const std::string& value) {
    // "-2" gives -8 and "0.25" gives 1. lround absorbs any floating error in value × 4.
    return static_cast<int>(std::lround(std::stod(value) * 4));
}

// "+3.00 D", "−1.50 D" (the true minus sign in English), "0.00 D".
std::string signedDioptres(int quarters) {
    char text[32];
    // The number is always formatted unsigned and the sign is added separately: -6 quarters gives
    // "1.50 D" with U+2212 in front, 11 gives "+2.75 D", and 0 gives "0.00 D" with no sign.
    std::snprintf(text, sizeof text, "%.2f D", std::abs(quarters) / 4.0);
    return (quarters > 0 ? "+" : quarters < 0 ? "\u2212" : "") + std::string(text);
}

TEST_F(CommandLineProgram, WorksheetHoldsItsCasesLinksAndAnAnswerKeyTheLinksBearOut) {
    const std::string sheet = folder + "/w.pdf";
    // --seed 3 fixes the random cases, so the same sheet can be made again further down.
    CommandResult result =
        vemra({"--worksheet", "5", "--seed", "3", "--export", sheet}, Capture::OutputAndErrors);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // A successful export prints nothing at all.
    EXPECT_EQ(result.output, "");
    const std::string text = pdfText(sheet);
    // The first "Answer key" splits the text: questions before it, answers from it on.
    const std::size_t key = text.find("Answer key");
    ASSERT_NE(key, std::string::npos) << text;
    const std::string questions = text.substr(0, key);
    const std::string answers = text.substr(key);

    // Five cases, each with its link, on the sheet and again in the key.
    const std::regex link(R"(\?far=(-?[0-9.]+)&amplitude=([0-9.]+)&target=([0-9.]+))");
    for (const std::string* part : {&questions, &answers}) {
        for (int n = 1; n <= 5; ++n) {
            EXPECT_NE(part->find("Case " + std::to_string(n)), std::string::npos) << n;
        }
        // Counting regex matches shows each half holds exactly five links, one per case.
        EXPECT_EQ(std::distance(std::sregex_iterator(part->begin(), part->end(), link),
                                std::sregex_iterator()),
                  5);
    }
    EXPECT_EQ(questions.find("Case 6"), std::string::npos);

    // Each case's answers, worked out from its link: the near point (always
    // asked) and, where asked, the distance correction.
    for (int n = 1; n <= 5; ++n) {
        // An entry runs from "Case n" to "Case n+1", or to the end for the last case; with only
        // five cases, "Case 1" cannot also match a "Case 10".
        const std::size_t start = answers.find("Case " + std::to_string(n));
        const std::size_t end =
            n < 5 ? answers.find("Case " + std::to_string(n + 1)) : answers.size();
        ASSERT_NE(start, std::string::npos);
        const std::string entry = answers.substr(start, end - start);
        std::smatch found;
        ASSERT_TRUE(std::regex_search(entry, found, link)) << entry;
        const int far = quartersOf(found[1]);
        // Near point in quarters = far point + amplitude. For example, far=-2 (-8) with
        // amplitude=2.75 (11) gives 3 quarters, which is 0.75 D, and 400/3 ≈ 133.3 cm in front,
        // shown as "+0.75 D".
        const int nearPoint = far + quartersOf(found[2]);
        SCOPED_TRACE(entry);
        // A near point of 0 D is at infinity, so no distance can be given and the ∽ sign is
        // expected instead.
        if (nearPoint == 0) {
            EXPECT_NE(entry.find("∽ (infinity)"), std::string::npos);
        } else {
            // "36.4 cm in front of the eye (+2.75 D)": the distance to one
            // decimal, the side and the vergence.
            const std::regex answer(R"(\?\n([0-9.]+) cm (in front of|behind) the eye \(([^)]*)\))");
            std::smatch near;
            ASSERT_TRUE(std::regex_search(entry, near, answer));
            // 0.05 is half of the last shown decimal, so the check allows the one-decimal
            // rounding.
            EXPECT_NEAR(std::stod(near[1]), 400.0 / std::abs(nearPoint), 0.05);
            // A positive vergence means the point is in front of the eye and a negative one means
            // behind, as the help text states.
            EXPECT_EQ(near[2], nearPoint > 0 ? "in front of" : "behind");
            EXPECT_EQ(near[3], signedDioptres(nearPoint));
        }
        const std::string correction = "What is the power of the full distance correction (D)?\n";
        // This question is not asked in every case. Where it is asked, the answer is the far point
        // with its sign flipped: far 2 D (8 quarters) gives "−2.00 D".
        if (const std::size_t at = entry.find(correction); at != std::string::npos) {
            EXPECT_EQ(entry.substr(at + correction.size(), signedDioptres(-far).size()),
                      signedDioptres(-far));
        }
    }

    // The same seed, the same sheet.
    const std::string again = folder + "/again.pdf";
    result =
        vemra({"--worksheet", "5", "--seed", "3", "--export", again}, Capture::OutputAndErrors);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Comparing the whole extracted text shows that seed 3 always produces the same sheet.
    EXPECT_EQ(pdfText(again), text);

    // In Japanese.
    const std::string japanese = folder + "/ja.pdf";
    // A Japanese locale with no --language gives Japanese headings: the case numbers and the
    // answer key.
    result = vemra({"--worksheet", "2", "--seed", "3", "--export", japanese},
                   Capture::OutputAndErrors, "ja_JP.UTF-8");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string japaneseText = pdfText(japanese);
    EXPECT_NE(japaneseText.find("症例 2"), std::string::npos) << japaneseText;
    EXPECT_NE(japaneseText.find("解答"), std::string::npos);
}

TEST_F(CommandLineProgram, WorksheetsThatCannotBeMadeSaySoAndWriteNothing) {
    struct Refused {
        std::vector<std::string> options;
        const char* message;
    };
    const std::string pdf = folder + "/w.pdf";
    // Each entry breaks a different rule: a worksheet needs a PDF export, a count from 1 to 50, no
    // hand-set case options, and a seed only with --worksheet. --practice excludes --export and
    // takes a whole number.
    const Refused refused[] = {
        {{"--worksheet", "5"}, "vemra: --worksheet needs --export NAME.pdf\n"},
        {{"--worksheet", "5", "--export", folder + "/w.png"},
         "vemra: --worksheet needs --export NAME.pdf\n"},
        {{"--worksheet", "0", "--export", pdf},
         "vemra: --worksheet: \"0\" is not allowed (allowed: a whole number from 1 to 50)\n"},
        {{"--seed", "3"},
         "vemra: --seed is for --worksheet only (for practice: --practice SEED)\n"},
        {{"--worksheet", "2", "--far", "2", "--export", pdf},
         "vemra: --worksheet makes its own cases and cannot be used with --far and the other case "
         "options\n"},
        {{"--practice", "--export", pdf},
         "vemra: --practice opens the window to practise in and cannot be used with --export\n"},
        {{"--practice", "seven"},
         "vemra: --practice: \"seven\" is not allowed (allowed: a whole number from 0 to "
         "18446744073709551615)\n"},
    };
    for (const Refused& r : refused) {
        // Each refusal must match its exact stderr line and end with status 2.
        const CommandResult result = vemra(r.options, Capture::OutputAndErrors);
        EXPECT_EQ(result.exitCode, 2) << r.message;
        EXPECT_EQ(result.output, r.message);
    }
    // Checked once after all entries: none of them created w.pdf or anything else.
    EXPECT_TRUE(folderIsEmpty());

    // A folder that does not exist: one line, status 2, nothing written.
    const std::string missing = folder + "/missing/w.pdf";
    const CommandResult result =
        vemra({"--worksheet", "1", "--export", missing}, Capture::OutputAndErrors);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    // Only the text up to the opening parenthesis is compared; the cause after it is not checked.
    EXPECT_EQ(result.output.rfind("vemra: --worksheet: cannot write \"" + missing + "\" (", 0), 0u)
        << result.output;
    EXPECT_TRUE(folderIsEmpty());
}

} // namespace
