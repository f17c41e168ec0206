// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Practice cases: the same seed gives the same case everywhere, the cases
// stay within what the window can show, and the answers are the optics of
// the case worked out here independently of the window.
#include "arithmetic/readout.h"
#include "arithmetic/scale.h"
#include "fake_ports.h"
#include "model/form.h"
#include "model/inventory.h"
#include "practice/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

using namespace vemra;

int quarters(ScrollUnits units) {
    return units - UnitOffset;
}

// ---- Determinism -------------------------------------------------------

struct SeededCase {
    // Seed and index of one case, then the figures that draw must give, the optical ones as bar
    // positions.
    std::uint64_t seed;
    int index;
    int age;
    int far;       // scroll units
    int amplitude; // scroll units
    int target;    // scroll units
    int readingAt; // scroll units
};

// Lets gtest name a failing parameter by its seed and index.
std::ostream& operator<<(std::ostream& out, const SeededCase& c) {
    return out << "seed " << c.seed << " case " << c.index;
}

class SameSeedSameCase : public ::testing::TestWithParam<SeededCase> {};

// Fixed expectations: a platform whose arithmetic drew differently would
// fail here, and the page and the desktop would give different cases.
TEST_P(SameSeedSameCase, OnEveryPlatform) {
    const SeededCase& expected = GetParam();
    const PracticeCase practice = practiceCase(expected.seed, expected.index);
    EXPECT_EQ(practice.age, expected.age);
    EXPECT_EQ(practice.farPoint, expected.far);
    EXPECT_EQ(practice.amplitude, expected.amplitude);
    EXPECT_EQ(practice.target, expected.target);
    EXPECT_EQ(practice.readingAt, expected.readingAt);
    // Drawing the same case twice must give equal cases, so practiceCase carries nothing from one
    // call to the next.
    EXPECT_EQ(practice, practiceCase(expected.seed, expected.index));
}

// Covers several indexes of one seed and the largest 64-bit seed, so both the index and the full
// seed range feed the draw.
INSTANTIATE_TEST_SUITE_P(
    Practice, SameSeedSameCase,
    ::testing::Values(SeededCase{0u, 0, 23, 6, 36, 44, 30}, SeededCase{1u, 0, 12, 30, 52, 44, 30},
                      SeededCase{3u, 0, 63, 39, 2, 36, 41}, SeededCase{3u, 4, 49, 30, 8, 38, 38},
                      SeededCase{7u, 0, 16, 10, 46, 30, 30}, SeededCase{7u, 1, 25, 30, 34, 30, 30},
                      SeededCase{42u, 0, 57, 30, 3, 39, 39},
                      SeededCase{18446744073709551615u, 2, 70, 30, 2, 30, 40}));

TEST(Practice, DifferentSeedsAndIndexesGiveDifferentSeries) {
    // Twenty seeds must give more than 15 different cases, and one seed must give a different case
    // at another index.
    std::set<std::tuple<int, int, int, int>> seen;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        const PracticeCase practice = practiceCase(seed);
        seen.emplace(practice.age, practice.farPoint, practice.amplitude, practice.target);
    }
    EXPECT_GT(seen.size(), 15u);
    EXPECT_NE(practiceCase(3, 0), practiceCase(3, 1));
}

// ---- The age table -----------------------------------------------------

TEST(Practice, AgeTableRowsAreTheWindowsLabels) {
    // Each row appears in a caption of the age table frame, e.g. "45歳－ 3Ｄ".
    const Form form;
    // All label captions are joined with newlines, so a row may be found in any label.
    std::string captions;
    for (const auto& widget : form.widgets()) {
        if (const auto* label = dynamic_cast<const Label*>(widget.get())) {
            captions += label->caption() + "\n";
        }
    }
    for (const AgeTableRow& row : AgeTable) {
        // Each row is written as the frame writes it: age, "歳－", then the amplitude; whole
        // dioptres are padded to two characters, so 12 quarters give " 3" and "45歳－ 3Ｄ", and a
        // fraction is written as its whole part plus ".5", so 2 quarters give "0.5".
        const std::string age = std::to_string(row.age) + "歳－";
        const double dioptres = row.amplitudeQuarters / 4.0;
        std::string value = dioptres == std::floor(dioptres)
                                ? std::to_string(static_cast<int>(dioptres))
                                : std::to_string(static_cast<int>(dioptres)) + ".5";
        if (value.size() == 1 && dioptres == std::floor(dioptres)) {
            value = " " + value;
        }
        EXPECT_NE(captions.find(age + value + "Ｄ"), std::string::npos) << age << value;
    }
}

// An age and its expected amplitude in quarter dioptres.
struct AgeAmplitude {
    int age;
    int quarters;
};

class AmplitudeByAge : public ::testing::TestWithParam<AgeAmplitude> {};

// Between rows the amplitude is interpolated and rounded down to a quarter; past the last row it
// stays at that row's value.
TEST_P(AmplitudeByAge, InterpolatedAndRoundedDown) {
    EXPECT_EQ(amplitudeForAge(GetParam().age), GetParam().quarters) << "age " << GetParam().age;
}

INSTANTIATE_TEST_SUITE_P(Practice, AmplitudeByAge,
                         ::testing::Values(AgeAmplitude{10, 56}, // a row: 14 D
                                           AgeAmplitude{15, 48}, // half way: 12 D
                                           AgeAmplitude{21, 38}, // 10 − 0.3 = 9.7 D, down to 9.5 D
                                           AgeAmplitude{42, 14}, // 4 − 0.4 = 3.6 D, down to 3.5 D
                                           AgeAmplitude{57, 3}, // 1 − 0.2 = 0.8 D, down to 0.75 D
                                           AgeAmplitude{60, 2}, // the last row: 0.5 D
                                           AgeAmplitude{70, 2})); // beyond it, the last row holds

// ---- Ranges over many seeds ---------------------------------------------

TEST(Practice, CasesStayWithinTheirRanges) {
    // Tallies of each kind of eye, of targets at infinity and of presbyopes, checked at the end
    // for a spread over 3000 seeds.
    int myopes = 0;
    int hyperopes = 0;
    int emmetropes = 0;
    int atInfinity = 0;
    int presbyopes = 0;
    constexpr int Seeds = 3000;
    for (std::uint64_t seed = 0; seed < Seeds; ++seed) {
        const PracticeCase practice = practiceCase(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_GE(practice.age, 10);
        ASSERT_LE(practice.age, 70);
        ASSERT_EQ(practice.amplitude, amplitudeForAge(practice.age));
        // Far points run from −24 to +24 quarters, −6 D to +6 D.
        ASSERT_GE(quarters(practice.farPoint), -24);
        ASSERT_LE(quarters(practice.farPoint), 24);
        // The near point, far point plus amplitude, must stay on its bar: at most 100 units.
        ASSERT_LE(practice.farPoint + practice.amplitude, 100); // +17.50 D
        const int target = quarters(practice.target);
        // A target is at infinity or between 4 and 16 quarters: 1 D is 100 cm and 4 D is 25 cm.
        ASSERT_TRUE(target == 0 || (target >= 4 && target <= 16)) << target; // 25–100 cm
        if (practice.presbyope()) {
            ++presbyopes;
            // Presbyopes read between 8 and 12 quarters, 2 D to 3 D, that is 50 cm to 33.3 cm.
            ASSERT_GE(quarters(practice.readingAt), 8);
            ASSERT_LE(quarters(practice.readingAt), 12);
        }
        // Each case asks three to five questions.
        const std::size_t count = caseQuestions(practice).size();
        ASSERT_GE(count, 3u);
        ASSERT_LE(count, 5u);
        // A positive far point in quarters is counted as myopic, a negative one as hyperopic, zero
        // as emmetropic.
        const int far = quarters(practice.farPoint);
        (far > 0 ? myopes : far < 0 ? hyperopes : emmetropes) += 1;
        atInfinity += target == 0 ? 1 : 0;
    }
    // Each kind of eye is common: about a third each.
    for (int count : {myopes, hyperopes, emmetropes}) {
        // Each kind of eye must exceed 750 of the 3000 cases, infinity targets 300 and presbyopes
        // 750.
        EXPECT_GT(count, Seeds / 4);
    }
    EXPECT_GT(atInfinity, Seeds / 10);
    EXPECT_GT(presbyopes, Seeds / 4);
}

// ---- Answers -----------------------------------------------------------

// The optics of the case, worked out here by hand from its figures.
struct Worked {
    // The case's figures in quarter dioptres, with the answer to each kind of question derived
    // from them.
    int far, amplitude, nearPoint, target, reading;
    bool seen;
    int addition;
    bool seenNear;
};

// Example of the addition: reading at 10 quarters with amplitude 3 gives 10 − 1.5 = 8.5, rounded
// up to 9 quarters, +2.25 D; a reading of half the amplitude or less needs none, so the addition
// never drops below 0.
Worked worked(const PracticeCase& practice) {
    Worked w{};
    w.far = quarters(practice.farPoint);
    w.amplitude = practice.amplitude;
    // The near point lies the whole amplitude beyond the far point: far −8 with amplitude 12 gives
    // +4 quarters.
    w.nearPoint = w.far + w.amplitude;
    w.target = quarters(practice.target);
    w.reading = quarters(practice.readingAt);
    // The target is seen without near spectacles when its vergence falls between far point and
    // near point, both ends included.
    w.seen = w.target >= w.far && w.target <= w.nearPoint;
    // Reading vergence minus half the amplitude, rounded up to a quarter.
    w.addition = std::max(0, static_cast<int>(std::ceil(w.reading - w.amplitude / 2.0)));
    // Through the near spectacles the clear range runs from +addition to
    // +addition + amplitude.
    w.seenNear = w.target >= w.addition && w.target <= w.addition + w.amplitude;
    return w;
}

// A typed answer: the text, and a side only for distance answers.
Response typed(std::string number, std::optional<Side> side = std::nullopt) {
    return Response{std::move(number), side, std::nullopt};
}

// A chosen answer: only the index of the choice.
Response chosen(int choice) {
    return Response{{}, std::nullopt, choice};
}

// Quarters as plain dioptres with two decimals: 6 gives "1.50", −6 gives "-1.50".
std::string decimal(int quarters) {
    const double value = quarters / 4.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

TEST(Practice, AnswersAreTheCaseWorkedByHandAndAQuarterOffIsWrong) {
    // Counts every question asked and collects the kinds seen over 400 seeds.
    int kinds = 0;
    std::set<QuestionKind> covered;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        const PracticeCase practice = practiceCase(seed);
        const Worked w = worked(practice);
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (const Question& question : caseQuestions(practice)) {
            covered.insert(question.kind);
            ++kinds;
            switch (question.kind) {
            case QuestionKind::NearPoint: {
                // A near point at infinity is answered by the side alone with an empty distance; a
                // finite distance in front is wrong.
                if (w.nearPoint == 0) {
                    EXPECT_EQ(checkAnswer(question, typed("", Side::AtInfinity)), Verdict::Correct);
                    EXPECT_EQ(checkAnswer(question, typed("100", Side::InFront)),
                              Verdict::Incorrect);
                    break;
                }
                const Side side = w.nearPoint > 0 ? Side::InFront : Side::Behind;
                const Side wrongSide = w.nearPoint > 0 ? Side::Behind : Side::InFront;
                // The exact distance in cm to three decimals, e.g. 12 quarters give "33.333"; it
                // is right only on the side the sign gives.
                const double cm = 400.0 / std::abs(w.nearPoint);
                char exact[32];
                std::snprintf(exact, sizeof exact, "%.3f", cm);
                EXPECT_EQ(checkAnswer(question, typed(exact, side)), Verdict::Correct) << exact;
                EXPECT_EQ(checkAnswer(question, typed(exact, wrongSide)), Verdict::Incorrect);
                EXPECT_EQ(checkAnswer(question, typed(exact, Side::AtInfinity)),
                          Verdict::Incorrect);
                // The neighbouring quarter dioptre is a different distance.
                const int neighbour = std::abs(w.nearPoint) + 1;
                std::snprintf(exact, sizeof exact, "%.3f", 400.0 / neighbour);
                EXPECT_EQ(checkAnswer(question, typed(exact, side)), Verdict::Incorrect) << exact;
                break;
            }
            case QuestionKind::Amplitude:
            case QuestionKind::Demand:
            case QuestionKind::DistanceCorrection:
            case QuestionKind::Addition: {
                // The demand is the target's vergence less the far point's, the distance
                // correction cancels the far point, and the others come straight from the worked
                // figures.
                const int expected = question.kind == QuestionKind::Amplitude ? w.amplitude
                                     : question.kind == QuestionKind::Demand  ? w.target - w.far
                                     : question.kind == QuestionKind::DistanceCorrection
                                         ? -w.far
                                         : w.addition;
                EXPECT_EQ(checkAnswer(question, typed(decimal(expected))), Verdict::Correct)
                    << decimal(expected);
                // A quarter either side of the answer must be wrong, so there is no tolerance in
                // dioptres.
                EXPECT_EQ(checkAnswer(question, typed(decimal(expected + 1))), Verdict::Incorrect);
                EXPECT_EQ(checkAnswer(question, typed(decimal(expected - 1))), Verdict::Incorrect);
                break;
            }
            case QuestionKind::RangeOfClearVision: {
                // Choice 0 for a positive far point, choice 1 when the far point is not positive
                // but the near point is at least 0, choice 2 when both are negative.
                const int expected = w.far > 0 ? 0 : w.nearPoint >= 0 ? 1 : 2;
                EXPECT_EQ(checkAnswer(question, chosen(expected)), Verdict::Correct);
                // (expected + 1) % 3 is always one of the other two choices.
                EXPECT_EQ(checkAnswer(question, chosen((expected + 1) % 3)), Verdict::Incorrect);
                break;
            }
            case QuestionKind::TargetSeen:
            case QuestionKind::TargetSeenNear: {
                const bool yes = question.kind == QuestionKind::TargetSeen ? w.seen : w.seenNear;
                // Choice 0 stands for yes and 1 for no.
                EXPECT_EQ(checkAnswer(question, chosen(yes ? 0 : 1)), Verdict::Correct);
                EXPECT_EQ(checkAnswer(question, chosen(yes ? 1 : 0)), Verdict::Incorrect);
                break;
            }
            }
        }
    }
    // The switch names eight kinds; 400 seeds must ask each of them, and more than 1200 questions
    // in all.
    EXPECT_EQ(covered.size(), 8u) << "every kind of question was asked";
    EXPECT_GT(kinds, 1200);
}

// A typed text and the verdict it must get.
struct Typing {
    const char* typed;
    Verdict verdict;
};

std::ostream& operator<<(std::ostream& out, const Typing& t) {
    return out << t.typed;
}

class TypingDioptres : public ::testing::TestWithParam<Typing> {};

// The answer is +1.50 D.
TEST_P(TypingDioptres, ExactToTheQuarter) {
    // Distance correction of 6 quarters, +1.50 D.
    const Question question{QuestionKind::DistanceCorrection, AnswerForm::Dioptres, 6};
    EXPECT_EQ(checkAnswer(question, typed(GetParam().typed)), GetParam().verdict);
}

// Full-width digits and signs, a comma, a trailing D and extra zeros all read as 1.5; "1.51" is
// not rounded to a quarter, a minus sign of either form makes it wrong, and text that is not a
// number, a bare sign included, is unreadable.
INSTANTIATE_TEST_SUITE_P(
    Practice, TypingDioptres,
    ::testing::Values(Typing{"1.5", Verdict::Correct}, Typing{"+1.50", Verdict::Correct},
                      Typing{"1.50 D", Verdict::Correct}, Typing{"１．５", Verdict::Correct},
                      Typing{"＋1.5Ｄ", Verdict::Correct}, Typing{"1,5", Verdict::Correct},
                      Typing{"1.500", Verdict::Correct}, Typing{"1.51", Verdict::Incorrect},
                      Typing{"1.25", Verdict::Incorrect}, Typing{"-1.5", Verdict::Incorrect},
                      Typing{"−1.5", Verdict::Incorrect}, Typing{"", Verdict::Unreadable},
                      Typing{"one", Verdict::Unreadable}, Typing{"1..5", Verdict::Unreadable},
                      Typing{"+", Verdict::Unreadable}));

TEST(Practice, CentimetresWithinHalfACentimetreOnTheRightSide) {
    // Near point +3 D: 33.333… cm in front of the eye.
    const Question question{QuestionKind::NearPoint, AnswerForm::Distance, 12};
    // 12 quarters are 3 D, 33.333 cm: 33.8 is 0.467 cm off and right, while 33.9 is 0.567 off and
    // 32.8 is 0.533 off, both wrong.
    EXPECT_EQ(checkAnswer(question, typed("33.3", Side::InFront)), Verdict::Correct);
    EXPECT_EQ(checkAnswer(question, typed("33", Side::InFront)), Verdict::Correct);
    EXPECT_EQ(checkAnswer(question, typed("33.8", Side::InFront)), Verdict::Correct);
    EXPECT_EQ(checkAnswer(question, typed("33.9", Side::InFront)), Verdict::Incorrect);
    EXPECT_EQ(checkAnswer(question, typed("32.8", Side::InFront)), Verdict::Incorrect);
    EXPECT_EQ(checkAnswer(question, typed("33.3", Side::Behind)), Verdict::Incorrect);
    // A distance without a side, or a side without a distance, cannot be read.
    EXPECT_EQ(checkAnswer(question, typed("33.3")), Verdict::Unreadable);
    EXPECT_EQ(checkAnswer(question, typed("", Side::InFront)), Verdict::Unreadable);
    // Behind the eye, −0.25 D: 400 cm.
    const Question behind{QuestionKind::NearPoint, AnswerForm::Distance, -1};
    EXPECT_EQ(checkAnswer(behind, typed("400cm", Side::Behind)), Verdict::Correct);
    // A minus sign in the text is marked wrong even on the Behind side.
    EXPECT_EQ(checkAnswer(behind, typed("-400", Side::Behind)), Verdict::Incorrect);
    // Near the eye quarter dioptres lie closer than 0.5 cm: 16 D is 6.25 cm,
    // 16.25 D 6.15 cm. The answer key's "6.3" and the exact value are right,
    // the neighbour's distance is not.
    const Question near{QuestionKind::NearPoint, AnswerForm::Distance, 64};
    EXPECT_EQ(checkAnswer(near, typed("6.25", Side::InFront)), Verdict::Correct);
    EXPECT_EQ(checkAnswer(near, typed("6.3", Side::InFront)), Verdict::Correct);
    EXPECT_EQ(checkAnswer(near, typed("6.15", Side::InFront)), Verdict::Incorrect);
    EXPECT_EQ(checkAnswer(near, typed("6.4", Side::InFront)), Verdict::Incorrect);
}

// ---- Statements --------------------------------------------------------

TEST(Practice, StatementsInBothLanguages) {
    // A case built by hand; with the target at the reading distance the statement mentions reading
    // only.
    PracticeCase practice;
    practice.age = 45;
    practice.farPoint = 22; // −2 D: 50 cm behind the eye
    practice.amplitude = amplitudeForAge(45);
    practice.target = 40; // 2.5 D: 40 cm
    practice.readingAt = 40;
    EXPECT_EQ(caseStatement(practice, Language::English),
              "A 45-year-old with a far point 50 cm behind the eye reads at 40 cm.");
    EXPECT_EQ(caseStatement(practice, Language::Japanese),
              "45歳で遠点が眼後 50 cmの人が、40 cm の距離で読書をする。");

    // As the infinite target differs from readingAt, the statement names both.
    practice.target = 30; // a distant target besides the reading
    EXPECT_EQ(caseStatement(practice, Language::English),
              "A 45-year-old with a far point 50 cm behind the eye looks at a target at optical "
              "infinity and also reads at 40 cm.");
    EXPECT_EQ(caseStatement(practice, Language::Japanese),
              "45歳で遠点が眼後 50 cmの人が、無限遠の視標を見て、40 cm の距離で読書もする。");

    // The reading distance drops out of the statement though readingAt still holds 40.
    practice.age = 18; // no presbyopia
    practice.amplitude = amplitudeForAge(18);
    practice.farPoint = 42; // +3 D: 33.3 cm in front
    practice.target = 37;   // 1.75 D: 57.1 cm
    EXPECT_EQ(caseStatement(practice, Language::English),
              "An 18-year-old with a far point 33.3 cm in front of the eye looks at a target "
              "57.1 cm in front of the eye.");
    EXPECT_EQ(caseStatement(practice, Language::Japanese),
              "18歳で遠点が眼前 33.3 cmの人が、眼前 57.1 cmの視標を見る。");
    practice.farPoint = 30;
    EXPECT_EQ(caseStatement(practice, Language::English),
              "An 18-year-old with a far point at optical infinity looks at a target 57.1 cm in "
              "front of the eye.");
}

TEST(Practice, TheLinkCarriesTheCase) {
    PracticeCase practice;
    practice.age = 45;
    practice.farPoint = 22;
    practice.amplitude = 12;
    practice.target = 40;
    // Far and target are bar positions but amplitude is plain quarters: 22 units give −2 D, 12
    // quarters 3 D, 40 units 2.5 D.
    EXPECT_EQ(linkQuery(caseLink(practice)), "far=-2&amplitude=3&target=2.5");
}

TEST(Practice, AnswerTexts) {
    // 12 quarters give 33.3 cm in front with +3.00 D, a dioptre answer uses the typographic minus
    // "−", and a Choice answer of 1, no, is written いいえ in Japanese.
    EXPECT_EQ(answerText({QuestionKind::NearPoint, AnswerForm::Distance, 12}, Language::English),
              "33.3 cm in front of the eye (+3.00 D)");
    EXPECT_EQ(answerText({QuestionKind::NearPoint, AnswerForm::Distance, -8}, Language::Japanese),
              "眼後 50 cm（-2.00 D）");
    EXPECT_EQ(answerText({QuestionKind::NearPoint, AnswerForm::Distance, 0}, Language::English),
              "∽ (infinity)");
    EXPECT_EQ(
        answerText({QuestionKind::DistanceCorrection, AnswerForm::Dioptres, -6}, Language::English),
        "−1.50 D");
    EXPECT_EQ(answerText({QuestionKind::TargetSeen, AnswerForm::Choice, 0, 1}, Language::Japanese),
              "いいえ");
}

TEST(Practice, TheSolutionIsSetFromWhateverTheWindowShows) {
    // Seed 7 starts with a young hyperope: distance spectacles, no near ones.
    const PracticeCase practice = practiceCase(7);
    ASSERT_FALSE(practice.presbyope());
    ConnectedForm window;
    // Near spectacles on, far bar moved and the screen cleared, so the solution must start from a
    // state unlike the one it builds.
    window.form.Command3.click(); // near spectacles on
    window.form.HScroll1.setValue(50);
    window.form.CLEAR.click();
    showSolution(window.form, practice);
    const Form& form = window.form;
    EXPECT_EQ(form.HScroll1.value(), practice.farPoint);
    EXPECT_EQ(form.HScroll6.value(), practice.amplitude);
    EXPECT_EQ(form.HScroll2.value(), practice.farPoint + practice.amplitude);
    EXPECT_EQ(form.HScroll3.value(), practice.target);
    EXPECT_TRUE(form.Shape1.visible());
    EXPECT_TRUE(form.Shape4.visible());
    EXPECT_FALSE(form.Shape5.visible()) << "the near spectacles came off";
    EXPECT_EQ(form.Text3.text(), Fixed2(practice.amplitude / 4.0));
    // Label19 shows the power that cancels the far point: −8 quarters give +2.00.
    EXPECT_EQ(form.Label19.caption(), PowerCaption(-quarters(practice.farPoint) / 4.0));
}

// ---- Session -----------------------------------------------------------

TEST(Practice, SessionKeepsTheScore) {
    PracticeSession session(7);
    const std::vector<Question> questions = session.questions();
    ASSERT_GE(questions.size(), 3u);
    const auto right = [](const Question& q) {
        // Builds a right answer; a distance is typed as std::to_string of 400 / |quarters|, e.g.
        // "33.333333", with the side from the sign.
        return q.form == AnswerForm::Choice ? chosen(q.choice)
               : q.form == AnswerForm::Dioptres
                   ? typed(decimal(q.quarters))
                   : typed(q.quarters == 0 ? "" : std::to_string(400.0 / std::abs(q.quarters)),
                           q.quarters > 0   ? Side::InFront
                           : q.quarters < 0 ? Side::Behind
                                            : Side::AtInfinity);
    };
    // A wrong answer: the other choice, a quarter more, or 1000 cm on the opposite side.
    const auto wrong = [](const Question& q) {
        return q.form == AnswerForm::Choice ? chosen(q.choice == 0 ? 1 : 0)
               : q.form == AnswerForm::Dioptres
                   ? typed(decimal(q.quarters + 1))
                   : typed("1000", q.quarters > 0 ? Side::Behind : Side::InFront);
    };
    EXPECT_EQ(session.check(0, right(questions[0])), Verdict::Correct);
    // A second right answer to the same question is not scored again.
    EXPECT_EQ(session.check(0, right(questions[0])), Verdict::Correct); // scores once
    EXPECT_EQ(session.check(1, wrong(questions[1])), Verdict::Incorrect);
    // Wrong first, then right: scored as right after help.
    EXPECT_EQ(session.check(1, right(questions[1])), Verdict::Correct);
    EXPECT_EQ(session.check(2, typed("")), Verdict::Unreadable);
    // Question 2 had an unreadable try and then help, and its right answer is scored as right
    // after help.
    session.helped();
    EXPECT_EQ(session.check(2, right(questions[2])), Verdict::Correct);
    EXPECT_EQ(session.rightFirstTime(), 1);
    EXPECT_EQ(session.rightAfterHelp(), 2);

    const PracticeCase first = session.current();
    // next() moves to index 1 of the same seed; asked() counts the questions of both cases.
    session.next();
    EXPECT_EQ(session.caseIndex(), 1);
    EXPECT_EQ(session.current(), practiceCase(7, 1));
    EXPECT_NE(session.current(), first);
    EXPECT_EQ(session.asked(),
              static_cast<int>(questions.size() + caseQuestions(practiceCase(7, 1)).size()));
}

TEST(Practice, Seeds) {
    // Surrounding spaces are allowed and the largest 64-bit value is accepted; one more, a sign,
    // trailing letters or empty text give no seed.
    EXPECT_EQ(parseSeed("7"), 7u);
    EXPECT_EQ(parseSeed(" 42 "), 42u);
    EXPECT_EQ(parseSeed("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(parseSeed("18446744073709551616"), std::nullopt);
    EXPECT_EQ(parseSeed("-1"), std::nullopt);
    EXPECT_EQ(parseSeed("7a"), std::nullopt);
    EXPECT_EQ(parseSeed(""), std::nullopt);
}

} // namespace
