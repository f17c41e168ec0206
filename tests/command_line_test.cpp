// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line read into a case, and the case applied to the model by
// the same gestures a user makes: the same handlers run in the same order
// and leave the window in the same state.
#include "desktop/command_line.h"
#include "fake_ports.h"
#include "interaction/case_setup.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace vemra;

// Puts the program name first, as argv[0], so the given options start at index 1. English is used
// unless a test asks for Japanese.
CommandLine parse(const QStringList& options, MessageLanguage language = MessageLanguage::English) {
    return parseCommandLine(QStringList{QStringLiteral("vemra")} + options, language);
}

// Every property of every widget that a handler may write.
std::string snapshot(const Form& form) {
    std::ostringstream out;
    for (const auto& widget : form.widgets()) {
        out << widget->name() << (widget->visible() ? " shown" : " hidden");
        if (const auto* box = dynamic_cast<const BoxWidget*>(widget.get())) {
            out << " " << box->left() << "," << box->width();
        }
        if (const auto* label = dynamic_cast<const Label*>(widget.get())) {
            out << " \"" << label->caption() << "\"";
        } else if (const auto* text = dynamic_cast<const TextBox*>(widget.get())) {
            out << " \"" << text->text() << "\"";
        } else if (const auto* button = dynamic_cast<const Button*>(widget.get())) {
            out << " \"" << button->caption() << "\"";
        } else if (const auto* bar = dynamic_cast<const ScrollBar*>(widget.get())) {
            out << " =" << bar->value();
        } else if (const auto* line = dynamic_cast<const Line*>(widget.get())) {
            out << " " << line->x1() << "-" << line->x2();
        }
        out << "\n";
    }
    return out.str();
}

using Window = ConnectedForm;

// --- Cases the window opens with -----------------------------------------------

TEST(CaseFromOptions, FarPointRunsTheSameHandlersAsDraggingItsBar) {
    // Far 3 D maps to 42 on HScroll1, since (3 + 7.5) × 4 = 42. The options are applied with
    // applyCase instead of at start-up.
    const CommandLine line = parse({"--far", "3"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text.toStdString();

    Window byOptions;
    // Journals are started before either form is touched, so the two takeJournal results cover
    // only the handlers run for the case or the gesture.
    byOptions.form.startJournal();
    applyCase(byOptions.form, line.setup);
    Window byHand;
    byHand.form.startJournal();
    // 30 is the start-up value, which is 0 D on the same scale; setting 42 stands for the whole
    // drag and release.
    byHand.form.HScroll1.setValue(42); // dragged from 30 to 42 and released

    EXPECT_EQ(byOptions.form.takeJournal(), byHand.form.takeJournal());
    const Form& f = byOptions.form;
    // 33.3333333333333 is 100/3 cm for 3 D. HScroll2 at 54 is a 6 D near point ((54/4) − 7.5),
    // that is the 3 D far point plus the 3 D start amplitude, and 16.6666666666667 is 100/6 cm.
    EXPECT_EQ(f.Text1.text(), "33.3333333333333");
    EXPECT_TRUE(f.Label15.visible());
    EXPECT_EQ(f.HScroll2.value(), 54);
    EXPECT_EQ(f.Text2.text(), "16.6666666666667");
    EXPECT_EQ(f.Shape1.left(), 7275);
    EXPECT_EQ(f.Shape1.width(), 1815);
    // Matching journals alone would not show the final state; the snapshots compare every widget
    // as well.
    EXPECT_EQ(snapshot(f), snapshot(byHand.form));
}

// `byHand` performs on a fresh form the gestures a user would make to reach the same case.
struct GestureCase {
    const char* name;
    QStringList options;
    std::function<void(Form&)> byHand;
};

// gtest prints a parameter with this operator, so a failure names the case instead of dumping the
// struct.
std::ostream& operator<<(std::ostream& out, const GestureCase& c) {
    return out << c.name;
}

class CaseTest : public ::testing::TestWithParam<GestureCase> {};

// The whole window ends as a user's gestures leave it, in the order a user
// works: eye, target, spectacles. A bar already at the wanted value is moved
// a step away and back, as a user must do to see its readouts.
TEST_P(CaseTest, EndsAsTheUsersGesturesLeaveTheWindow) {
    // The same flow as the far-point test: parse, apply with the journal on, and replay by hand on
    // a second form.
    const CommandLine line = parse(GetParam().options);
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text.toStdString();
    Window byOptions;
    byOptions.form.startJournal();
    applyCase(byOptions.form, line.setup);
    Window byHand;
    byHand.form.startJournal();
    GetParam().byHand(byHand.form);
    EXPECT_EQ(byOptions.form.takeJournal(), byHand.form.takeJournal());
    EXPECT_EQ(snapshot(byOptions.form), snapshot(byHand.form));
}

INSTANTIATE_TEST_SUITE_P(
    Options, CaseTest,
    ::testing::Values(GestureCase{"WorksheetFigure",
                                  {"--far", "2", "--amplitude", "3", "--target", "2.5",
                                   "--near-lens", "3.5"},
                                  [](Form& f) {
                                      f.HScroll1.setValue(38);
                                      f.HScroll6.setValue(13); // already 3 D: one step up and back
                                      f.HScroll6.setValue(12);
                                      f.HScroll3.setValue(40);
                                      f.Command3.click();
                                      f.HScroll5.setValue(44);
                                  }},
                      GestureCase{"NearPointInsteadOfAmplitude",
                                  {"--near", "4", "--far", "-1.5"},
                                  [](Form& f) {
                                      f.HScroll1.setValue(24);
                                      f.HScroll2.setValue(46);
                                  }},
                      GestureCase{"BothSpectaclesDistanceFirst",
                                  {"--near-lens", "1", "--distance-lens", "-0.75"},
                                  [](Form& f) {
                                      f.Command2.click();
                                      f.HScroll4.setValue(27);
                                      f.Command3.click();
                                      f.HScroll5.setValue(35); // at +1 D already: away and back
                                      f.HScroll5.setValue(34);
                                  }},
                      GestureCase{"FarPointAtInfinityAndTopOfTheTargetRange",
                                  {"--far", "0", "--target", "12"},
                                  [](Form& f) {
                                      f.HScroll1.setValue(31);
                                      f.HScroll1.setValue(30);
                                      f.HScroll3.setValue(78);
                                  }},
                      GestureCase{"FarPointAndTargetAtTheirMaximum",
                                  {"--target", "12", "--far", "12", "--amplitude", "5.5"},
                                  [](Form& f) {
                                      f.HScroll1.setValue(78);
                                      f.HScroll6.setValue(22);
                                      f.HScroll3.setValue(78);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaseFromOptions, NoOptionsLeaveTheStartUpWindow) {
    const CommandLine line = parse({});
    EXPECT_EQ(line.outcome, CommandLine::Outcome::Run);
    // An empty setup means applyCase has nothing to change. zoomPercent is unset, so no zoom is
    // applied.
    EXPECT_TRUE(line.setup.empty());
    EXPECT_FALSE(line.zoomPercent);
}

// --- Values at the ends of each range are accepted -------------------------------

struct Accepted {
    QStringList options;
    // A pointer to one optional field of CaseSetup, so each row can say which field its options
    // must fill.
    std::optional<ScrollUnits> CaseSetup::*member;
    ScrollUnits units;
};

TEST(Options, RangeEndsAndNotationsAreAccepted) {
    // The ends of each range are covered, and also other notations: "--far=12", a trailing zero in
    // "17.50", a leading "+" with no leading digit in "+.25", a single dash before distance-lens,
    // and U+2212 as the minus sign. Target 0 → 30, and +0.25 → 31.
    const Accepted cases[] = {
        {{"--far", "-7.5"}, &CaseSetup::farPoint, 0},
        {{"--far=12"}, &CaseSetup::farPoint, 78},
        {{"--amplitude", "0"}, &CaseSetup::amplitude, 0},
        {{"--amplitude", "17.50"}, &CaseSetup::amplitude, 70},
        {{"--near", "17.5"}, &CaseSetup::nearPoint, 100},
        {{"--target", "0"}, &CaseSetup::target, 30},
        {{"--target", "+.25"}, &CaseSetup::target, 31},
        {{"-distance-lens", "−7.5"}, &CaseSetup::distanceLens, 0},
        {{"--near-lens", "17.5"}, &CaseSetup::nearLens, 100},
    };
    for (const Accepted& c : cases) {
        const CommandLine line = parse(c.options);
        ASSERT_EQ(line.outcome, CommandLine::Outcome::Run)
            << c.options.join(' ').toStdString() << ": " << line.text.toStdString();
        // `.*` picks the field from the row. An empty optional would not equal the expected units.
        EXPECT_EQ(line.setup.*c.member, c.units) << c.options.join(' ').toStdString();
    }
}

TEST(Options, ExportScaleAndZoom) {
    // The path is kept exactly as typed, upper-case extension included; --scale is accepted here
    // because the export is a PNG.
    CommandLine line = parse({"--export", "a/figure.PNG", "--scale", "2"});
    EXPECT_EQ(line.outcome, CommandLine::Outcome::Export);
    EXPECT_EQ(line.exportPath, "a/figure.PNG");
    EXPECT_EQ(line.scale, 2);
    line = parse({"--zoom", "150"});
    EXPECT_EQ(line.outcome, CommandLine::Outcome::Run);
    EXPECT_EQ(line.zoomPercent, 150);
    // A trailing "%" is accepted on --zoom.
    EXPECT_EQ(parse({"--zoom", "50%"}).zoomPercent, 50);
    EXPECT_EQ(parse({"--language", "en"}).language, QStringLiteral("en"));
    EXPECT_EQ(parse({"--language=ja"}).language, QStringLiteral("ja"));
    // language stays unset when --language is not given, leaving the choice to the locale.
    EXPECT_FALSE(parse({"--far", "1"}).language);
}

// --- Everything that cannot be followed: one line naming the option and what is allowed

struct Refused {
    QStringList options;
    // Each part must appear somewhere in the complaint; the rest of its wording is free.
    std::vector<const char*> said; // parts of the line
};

std::ostream& operator<<(std::ostream& out, const Refused& c) {
    return out << c.options.join(' ').toStdString();
}

class RefusedTest : public ::testing::TestWithParam<Refused> {};

// The complaint itself has no newline; the program adds one when printing, as cli_test's exact
// stderr lines show.
TEST_P(RefusedTest, OneLineNamingTheOptionAndWhatIsAllowed) {
    const CommandLine line = parse(GetParam().options);
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Error);
    const std::string text = line.text.toStdString();
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    EXPECT_EQ(text.rfind("vemra: ", 0), 0u) << text;
    for (const char* part : GetParam().said) {
        EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" not in: " << text;
    }
}

// The far point stops at 12 D, while the near point and both lenses go up to 17.5 D.
const char* const FarRange = "allowed: -7.5 to 12 D in steps of 0.25 D";
const char* const LensRange = "allowed: -7.5 to 17.5 D in steps of 0.25 D";

// "3D", "nan", "", "1e1" and "1.1" cover the number rules. Limits depend on other options: far 2
// needs near ≥ 2, near with no far uses far 0, and far 12 allows amplitude ≤ 5.5. A value
// beginning with "--" or "-h" is reported as an option, "-hv" is not split into -h and -v, and
// long values are quoted as 40 characters plus "…".
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedTest,
    ::testing::Values(
        Refused{{"--far", "abc"}, {"--far", "not a number", FarRange}},
        Refused{{"--far", "3D"}, {"--far", "not a number", FarRange}},
        Refused{{"--far", "nan"}, {"--far", "not a number", FarRange}},
        Refused{{"--far", ""}, {"--far", "not a number", FarRange}},
        Refused{{"--far", "1.1"}, {"--far", "not a multiple of 0.25", FarRange}},
        Refused{{"--far", "12.25"}, {"--far", "out of range", FarRange}},
        Refused{{"--far", "-7.75"}, {"--far", "out of range", FarRange}},
        Refused{{"--amplitude", "25.25"},
                {"--amplitude", "out of range", "allowed: 0 to 25 D in steps of 0.25 D"}},
        Refused{{"--amplitude", "-0.25"}, {"--amplitude", "out of range"}},
        Refused{{"--near", "18"}, {"--near", "out of range", LensRange}},
        Refused{{"--target", "-0.25"},
                {"--target", "out of range", "allowed: 0 to 12 D in steps of 0.25 D"}},
        Refused{{"--distance-lens", "1e1"}, {"--distance-lens", "not a number", LensRange}},
        Refused{{"--near-lens", "0.3"}, {"--near-lens", "not a multiple", LensRange}},
        Refused{{"--far"}, {"--far", "needs a value", FarRange}},
        Refused{{"--colour", "red"}, {"unknown option --colour"}},
        Refused{{"-x"}, {"unknown option -x"}},
        Refused{{"figure.png"}, {"unexpected argument \"figure.png\""}},
        Refused{{"--far", "1", "--far", "2"}, {"--far is given more than once"}},
        Refused{{"--amplitude", "3", "--near", "5"}, {"--amplitude and --near"}},
        Refused{{"--far", "2", "--near", "1.75"},
                {"--near", "beyond the far point 2 D", "allowed: 2 to 17.5 D"}},
        Refused{{"--near", "-0.25"}, {"--near", "beyond the far point 0 D"}},
        Refused{{"--far", "12", "--amplitude", "6"},
                {"--amplitude", "too large for the far point 12 D", "allowed: 0 to 5.5 D"}},
        Refused{{"--export", "figure.jpg"}, {"--export", "figure.jpg", ".png, .svg or .pdf"}},
        Refused{{"--export", ""}, {"--export", ".png, .svg or .pdf"}},
        Refused{{"--export"}, {"--export needs a value"}},
        Refused{{"--export", "f.svg", "--scale", "2"}, {"--scale", "PNG"}},
        Refused{{"--scale", "2"}, {"--scale", "PNG"}},
        Refused{{"--export", "f.png", "--scale", "1.5"},
                {"--scale", "allowed: a whole number from 1 to 8"}},
        Refused{{"--export", "f.png", "--scale", "9"}, {"--scale", "from 1 to 8"}},
        Refused{{"--export", "f.png", "--scale", "0"}, {"--scale", "from 1 to 8"}},
        Refused{{"--zoom", "49"}, {"--zoom", "allowed: a whole percentage from 50 to 400"}},
        Refused{{"--zoom", "401"}, {"--zoom", "from 50 to 400"}},
        Refused{{"--zoom", "1.5"}, {"--zoom", "from 50 to 400"}},
        Refused{{"--language", "fr"}, {"--language", "allowed: ja or en"}},
        Refused{{"--language", "EN"}, {"--language", "allowed: ja or en"}},
        Refused{{"--zoom", "150", "--export", "f.png"}, {"--zoom", "--export", "--scale"}},
        // What is wrong with what was typed, as typed.
        Refused{{"--help=yes"}, {"--help takes no value"}},
        Refused{{"--version=2"}, {"--version takes no value"}},
        Refused{{"-hv"}, {"unknown option -hv"}},
        Refused{{"--far", "--export", "x.png"},
                {"--far needs a value", "\"--export\" is an option", FarRange}},
        Refused{{"--export", "-h"}, {"--export needs a value", "\"-h\" is an option"}},
        Refused{{"--far", QString(10000, QLatin1Char('x'))},
                {"--far", "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\" is not a number"}},
        Refused{{QString(200, QLatin1Char('x'))},
                {"unexpected argument \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\""}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Options, ComplaintsShowLongValuesCutShort) {
    // A 10000-digit zoom is refused, and the quoted value is cut short enough to keep the line
    // under 200 characters.
    const CommandLine line = parse({"--zoom", QString(10000, QLatin1Char('9'))});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Error);
    EXPECT_LT(line.text.size(), 200) << line.text.toStdString();
}

TEST(Options, NegativeValuesAreValuesNotOptions) {
    // "-2" and "-.5" follow an option that needs a value, so they are read as values. Far -2 → (−2
    // + 7.5) × 4 = 22.
    const CommandLine line = parse({"--far", "-2", "--distance-lens", "-.5"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Run) << line.text.toStdString();
    EXPECT_EQ(line.setup.farPoint, 22);
}

TEST(Options, JapaneseComplaintNamesTheOptionAndRange) {
    const CommandLine line = parse({"--target", "13"}, MessageLanguage::Japanese);
    ASSERT_EQ(line.outcome, CommandLine::Outcome::Error);
    // The Japanese complaint names the option and value and gives the range in full-width
    // brackets, without a trailing newline.
    EXPECT_EQ(line.text.toStdString(),
              "vemra: --target の値 13 は範囲外です（0〜12 D、0.25 D 刻み）");
}

// --- Help and version -------------------------------------------------------------

TEST(Options, HelpListsEveryOptionInTheChosenLanguage) {
    for (const QString& flag : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        // Help wins over the rest of the line: "--far 999" would be refused on its own, yet help
        // is printed.
        const CommandLine english = parse({flag, "--far", "999"});
        ASSERT_EQ(english.outcome, CommandLine::Outcome::PrintAndExit);
        for (const char* option : {"--far D", "--amplitude D", "--near D", "--target D",
                                   "--distance-lens D", "--near-lens D", "--export FILE",
                                   "--scale N", "--zoom PERCENT", "--version", "--help"}) {
            EXPECT_NE(english.text.indexOf(QLatin1String(option)), -1) << option;
        }
        EXPECT_NE(english.text.indexOf(QLatin1String("Usage: vemra [options]")), -1);
    }
    const CommandLine japanese = parse({"--help"}, MessageLanguage::Japanese);
    EXPECT_NE(japanese.text.indexOf(QStringLiteral("使い方: vemra [オプション]")), -1);
    EXPECT_NE(japanese.text.indexOf(QStringLiteral("遠点（-7.5〜12 D、0.25 D 刻み）")), -1);
}

// Columns of a terminal: wide (Japanese) characters take two.
int terminalColumns(const QString& line) {
    // Code units in the CJK ranges and the full-width forms range count as two columns and
    // everything else as one. "遠点" counts 4, and a surrogate pair counts as two units of one
    // column each.
    int columns = 0;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        columns += (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xFF00 && u <= 0xFF60) ? 2 : 1;
    }
    return columns;
}

// Each help is checked for its sign sentence and its line widths. The English sentence spans a
// newline, so the check also fixes where that line wraps.
TEST(Options, HelpFitsEightyColumnsAndSaysWhichSignIsInFront) {
    const struct {
        MessageLanguage language;
        const char* sign;
    } helps[] = {
        {MessageLanguage::English,
         "Positive dioptres are in front of the eye: --far 2 is a 2 D myope (far point 50\n"
         "cm in front), --far -2 a 2 D hyperope (far point 50 cm behind)."},
        {MessageLanguage::Japanese, "正の D は眼前です: --far 2 は 2 D の近視"},
    };
    for (const auto& help : helps) {
        const QString text = parse({"--help"}, help.language).text;
        EXPECT_NE(text.indexOf(QString::fromUtf8(help.sign)), -1) << text.toStdString();
        // No line may be wider than 80 columns, and no line may begin with a full-width closing
        // parenthesis, even after leading spaces.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            EXPECT_LE(terminalColumns(line), 80) << line.toStdString();
            EXPECT_FALSE(line.startsWith(QStringLiteral("）")) ||
                         line.trimmed().startsWith(QStringLiteral("）")))
                << line.toStdString();
        }
    }
}

TEST(Options, VersionIsTheProjectVersion) {
    const CommandLine line = parse({"--version"});
    ASSERT_EQ(line.outcome, CommandLine::Outcome::PrintAndExit);
    EXPECT_EQ(line.text.toStdString(), "vemra " VEMRA_VERSION "\n");
}

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    MessageLanguage expected;
};

TEST(Options, LanguageFollowsTheLocale) {
    // LC_ALL overrides LC_MESSAGES, which overrides LANG, and an empty value counts as unset.
    // Unset, C, C.UTF-8 and POSIX give Japanese, a ja locale gives Japanese, and another named
    // locale such as de_DE gives English.
    const LocaleCase cases[] = {
        {"", "", "", MessageLanguage::Japanese},
        {"", "", "C", MessageLanguage::Japanese},
        {"", "", "C.UTF-8", MessageLanguage::Japanese},
        {"POSIX", "", "en_GB.UTF-8", MessageLanguage::Japanese},
        {"", "", "ja_JP.UTF-8", MessageLanguage::Japanese},
        {"", "", "en_US.UTF-8", MessageLanguage::English},
        {"", "de_DE.UTF-8", "ja_JP.UTF-8", MessageLanguage::English},
        {"ja_JP.UTF-8", "en_US.UTF-8", "", MessageLanguage::Japanese},
    };
    // The environment is shared by the whole test process, so the four variables are saved here
    // and set back at the end.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"),
                                qgetenv("LANGUAGE")};
    // LANGUAGE is removed so it cannot override the locale values each case sets.
    qunsetenv("LANGUAGE");
    for (const LocaleCase& c : cases) {
        qputenv("LC_ALL", c.lcAll);
        qputenv("LC_MESSAGES", c.lcMessages);
        qputenv("LANG", c.lang);
        EXPECT_EQ(messageLanguage(), c.expected)
            << "LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
    }
    qputenv("LC_ALL", saved[0]);
    qputenv("LC_MESSAGES", saved[1]);
    qputenv("LANG", saved[2]);
    qputenv("LANGUAGE", saved[3]);
}

} // namespace
