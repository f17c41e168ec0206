// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Links to a case: the page's query read by the command line's rules, and a
// link written for the case on screen that opens the very same window.
#include "desktop/command_line.h"
#include "fake_ports.h"
#include "interaction/case_link.h"
#include "interaction/case_setup.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <sstream>
#include <string>

namespace {

using namespace vemra;

using Window = ConnectedForm;

// What a student reads: every text box, and which bars show.
std::string readouts(const Form& form) {
    // Widgets are listed in the form's order, each classified by dynamic_cast. Two forms therefore
    // compare equal only when the same widgets show the same state in the same order.
    std::ostringstream out;
    for (const auto& widget : form.widgets()) {
        if (const auto* text = dynamic_cast<const TextBox*>(widget.get())) {
            // A hidden text box is still listed, so a box that only changes visibility also
            // changes the result.
            out << text->name() << (text->visible() ? "=" + text->text() : " hidden") << "\n";
        } else if (const auto* label = dynamic_cast<const Label*>(widget.get());
                   label != nullptr && label->visible()) {
            out << label->name() << ":" << label->caption() << "\n";
        } else if (const auto* bar = dynamic_cast<const ScrollBar*>(widget.get())) {
            out << bar->name() << "=" << bar->value() << "\n";
        }
    }
    return out.str();
}

// The same case given to the command line as options, name=value → --name value.
QStringList asOptions(const LinkParameters& parameters) {
    // The first entry takes the program-name position of an argument list, so every option follows
    // it.
    QStringList options{QStringLiteral("vemra")};
    // Each pair becomes two entries in iteration order. Repeated names stay repeated, so
    // far=2&far=3 reaches the parser twice.
    for (const auto& [name, value] : parameters) {
        options << QString::fromStdString("--" + name) << QString::fromStdString(value);
    }
    return options;
}

struct QueryCase {
    const char* query;
    bool followed;
};

// This lets gtest print the query itself when it reports a failing parameter.
std::ostream& operator<<(std::ostream& out, const QueryCase& c) {
    return out << c.query;
}

class SameRulesAsTheCommandLine : public ::testing::TestWithParam<QueryCase> {};

// A link is followed exactly when `vemra` takes the same options, and then
// sets the same bars.
TEST_P(SameRulesAsTheCommandLine, FollowedOrRefusedAlike) {
    const LinkParameters parameters = parseLinkQuery(GetParam().query);
    const CaseLink link = readCaseLink(parameters, Language::English);
    const CommandLine line = parseCommandLine(asOptions(parameters), MessageLanguage::English);
    // A link counts as followed when it sets something or raises no notice. An empty setup with no
    // notices is a followed link that changes nothing.
    const bool followed = !link.setup.empty() || link.notices.empty();
    EXPECT_EQ(followed, GetParam().followed) << (link.notices.empty() ? "" : link.notices[0]);
    // The command line must reach Run for exactly the followed queries, and its message text is
    // printed when it disagrees.
    EXPECT_EQ(line.outcome == CommandLine::Outcome::Run, followed) << line.text.toStdString();
    if (followed) {
        EXPECT_EQ(link.setup.farPoint, line.setup.farPoint);
        EXPECT_EQ(link.setup.amplitude, line.setup.amplitude);
        EXPECT_EQ(link.setup.nearPoint, line.setup.nearPoint);
        EXPECT_EQ(link.setup.target, line.setup.target);
        EXPECT_EQ(link.setup.distanceLens, line.setup.distanceLens);
        EXPECT_EQ(link.setup.nearLens, line.setup.nearLens);
    } else {
        // A refused link carries a single notice and an empty setup, so the window opens
        // unchanged.
        ASSERT_EQ(link.notices.size(), 1u);
        EXPECT_TRUE(link.setup.empty());
    }
}

// Accepted values are quarter-dioptre steps, written plain, with a plus, or with a leading dot.
// Refused ones include off-step, non-numeric, empty, out-of-range, exponent-form and repeated
// values, and contradictory far, near and amplitude combinations.
INSTANTIATE_TEST_SUITE_P(
    Queries, SameRulesAsTheCommandLine,
    ::testing::Values(QueryCase{"far=2&amplitude=3&target=2.5&near-lens=3.5", true},
                      QueryCase{"?far=-1.5&near=4", true}, QueryCase{"far=%2B2", true},
                      QueryCase{"far=+2&distance-lens=-0.25", true},
                      QueryCase{"far=%E2%88%920.75", true}, // the typeset minus sign
                      QueryCase{"target=.5", true}, QueryCase{"far=2.50", true},
                      QueryCase{"far=2.1", false}, QueryCase{"far=abc", false},
                      QueryCase{"far=", false}, QueryCase{"far=100", false},
                      QueryCase{"far=1e1", false}, QueryCase{"amplitude=-1", false},
                      QueryCase{"amplitude=3&near=5", false}, QueryCase{"far=2&near=1", false},
                      QueryCase{"far=8&amplitude=17", false}, QueryCase{"far=2&far=3", false},
                      QueryCase{"near-lens=99", false}));

TEST(CaseLink, NoticesNameTheParameterAndWhatItAllows) {
    // One bad parameter refuses the whole link: target=2 is valid but is not applied, and only one
    // notice results.
    const CaseLink english = readCaseLink(parseLinkQuery("far=abc&target=2"), Language::English);
    ASSERT_EQ(english.notices.size(), 1u);
    EXPECT_TRUE(english.setup.empty()) << "a bad link opens the window as it starts";
    EXPECT_NE(english.notices[0].find("far=abc"), std::string::npos) << english.notices[0];
    // The notice quotes the offending pair and names the 0.25 step the value must follow.
    EXPECT_NE(english.notices[0].find("0.25"), std::string::npos) << english.notices[0];

    const CaseLink japanese = readCaseLink(parseLinkQuery("far=abc"), Language::Japanese);
    ASSERT_EQ(japanese.notices.size(), 1u);
    EXPECT_NE(japanese.notices[0].find("リンクの far=abc"), std::string::npos);
    EXPECT_NE(japanese.notices[0].find("刻み"), std::string::npos);

    // The amplitude's allowance is what the far point leaves.
    const CaseLink tooLarge = readCaseLink(parseLinkQuery("far=8&amplitude=17"), Language::English);
    // With far=8 the notice offers 9.5 as the amplitude's limit, so that limit depends on the far
    // point given alongside.
    ASSERT_EQ(tooLarge.notices.size(), 1u);
    EXPECT_NE(tooLarge.notices[0].find("amplitude=17"), std::string::npos);
    EXPECT_NE(tooLarge.notices[0].find("9.5"), std::string::npos) << tooLarge.notices[0];

    // A long value is shortened, and never cut inside a character.
    const std::string longValue(5000, '9');
    const CaseLink shortened = readCaseLink({{"far", longValue}}, Language::English);
    ASSERT_EQ(shortened.notices.size(), 1u);
    // The quoted value is shortened, so 5000 digits still leave the whole notice under 300 bytes.
    EXPECT_LT(shortened.notices[0].size(), 300u);
    const CaseLink cut =
        readCaseLink({{"far", std::string(30, 'a') + "遠点遠点遠点"}}, Language::English);
    EXPECT_NE(cut.notices[0].find("…"), std::string::npos);
}

TEST(CaseLink, ForeignParametersAndLanguagesAreIgnoredVisibly) {
    const CaseLink link =
        readCaseLink(parseLinkQuery("far=2&utm_source=mail&lang=fr"), Language::English);
    // 38 units reads as (38 − 30) / 4 = 2 D, so far=2 was applied despite the foreign parameters.
    EXPECT_EQ(link.setup.farPoint, std::optional<ScrollUnits>(38));
    EXPECT_FALSE(link.language);
    // Each unknown parameter or unsupported language adds one notice, in query order, but refuses
    // nothing.
    ASSERT_EQ(link.notices.size(), 2u);
    EXPECT_NE(link.notices[0].find("utm_source=mail"), std::string::npos);
    EXPECT_NE(link.notices[1].find("lang=fr"), std::string::npos);

    // A supported lang value overrides the language passed in.
    EXPECT_EQ(readCaseLink(parseLinkQuery("lang=en"), Language::Japanese).language,
              std::optional<Language>(Language::English));

    // The page's practice, beside the window, is no setting of it.
    const CaseLink practice = readCaseLink(parseLinkQuery("practice=7&far=2"), Language::English);
    // practice is accepted silently, with no notice and no setting.
    EXPECT_TRUE(practice.notices.empty());
    EXPECT_EQ(practice.setup.farPoint, std::optional<ScrollUnits>(38));
}

// The link written for the case on screen opens the same readouts.
TEST(CaseLink, LinkOfTheCaseOnScreenReopensIt) {
    const char* queries[] = {
        "",
        "far=2&amplitude=3&target=2.5&near-lens=3.5",
        "far=-1.5&near=4",
        "far=-2&amplitude=1&distance-lens=-2&near-lens=0.75",
        "target=3",
    };
    for (const char* query : queries) {
        // Fresh windows in every round keep one query's state out of the next.
        Window first;
        applyCase(first.form, readCaseLink(parseLinkQuery(query), Language::Japanese).setup);
        const std::string link = linkQuery(caseLinkOf(first.form));
        Window again;
        const CaseLink reread = readCaseLink(parseLinkQuery(link), Language::Japanese);
        // The written link must be readable as it stands, without any notice.
        EXPECT_TRUE(reread.notices.empty()) << link;
        applyCase(again.form, reread.setup);
        EXPECT_EQ(readouts(again.form), readouts(first.form)) << query << " → " << link;
    }
    Window window;
    // A window in its starting state yields an empty query, the same as the empty query in the
    // list above.
    EXPECT_EQ(linkQuery(caseLinkOf(window.form)), "") << "a window as it starts";
    applyCase(window.form,
              readCaseLink(parseLinkQuery("far=2&amplitude=3&target=2.5&near-lens=3.5"),
                           Language::Japanese)
                  .setup);
    // The written link keeps the same parameters, order and short value forms as the query that
    // set the case.
    EXPECT_EQ(linkQuery(caseLinkOf(window.form)), "far=2&amplitude=3&target=2.5&near-lens=3.5");
}

} // namespace
