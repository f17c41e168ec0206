// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Practice: cases of a patient's eye to be worked on the slide rule, the
// questions a lecturer would ask about them, and the checking of a student's
// answers. Every answer is read from a window set to the case by the same
// gestures a user makes, so that the answer and the slide rule cannot
// disagree.
#pragma once

#include "arithmetic/scale.h"
#include "i18n/language.h"
#include "interaction/case_link.h"
#include "interaction/case_setup.h"
#include "model/form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

// The rows of the window's age table (age in years, amplitude in quarter
// dioptres).
struct AgeTableRow {
    int age;
    int amplitudeQuarters;
};
inline constexpr AgeTableRow AgeTable[] = {{10, 56}, {20, 40}, {30, 28}, {40, 16},
                                           {45, 12}, {50, 8},  {55, 4},  {60, 2}};

// The amplitude of accommodation at `age` by the age table, as scroll units
// of the amplitude bar: interpolated linearly between the rows, rounded down
// to a quarter dioptre; the first row's value before it, the last row's
// after it.
ScrollUnits amplitudeForAge(int age);

// From this age the near working distance and the addition are asked for.
inline constexpr int PresbyopiaAge = 40;

// One patient. Points are scroll units of their bars (30 is optical
// infinity, one unit a quarter dioptre, more units nearer the eye in front).
struct PracticeCase {
    int age = 0;
    ScrollUnits farPoint = 30;      // HScroll1
    ScrollUnits amplitude = 0;      // HScroll6, from the age table
    ScrollUnits target = 30;        // HScroll3: what the patient looks at
    ScrollUnits readingAt = 30;     // for presbyopes, the working distance of the near spectacles
    std::uint64_t questionSeed = 0; // draws which questions are asked
    bool operator==(const PracticeCase&) const = default;

    bool presbyope() const { return age >= PresbyopiaAge; }
};

// The case at `index` of the series that `seed` starts: the same on every
// platform. Age 10 to 70; far point −6 to +6 D, myopes, hyperopes and
// emmetropes each a third of the cases; the target at 25 to 100 cm or at
// optical infinity; a presbyope's working distance 33 to 50 cm. The near
// point never lies beyond +17.50 D.
PracticeCase practiceCase(std::uint64_t seed, int index = 0);

// "A 45-year-old with a far point 50 cm behind the eye reads at 40 cm."
std::string caseStatement(const PracticeCase& practice, Language language);

// The case as the window's options and the page's query: far point,
// amplitude and target ("far=-2&amplitude=3&target=2.5").
CaseSetup caseSetup(const PracticeCase& practice);
LinkParameters caseLink(const PracticeCase& practice);

// A distance from the eye in centimetres as a case writes it: whole numbers
// as they are, others to one decimal ("50", "33.3"); for a non-zero vergence
// in quarter dioptres.
std::string centimetresText(int quarters);

enum class QuestionKind {
    NearPoint,          // distance and side
    Amplitude,          // D, by the age table
    RangeOfClearVision, // where it lies: a choice
    TargetSeen,         // yes or no, naked eye
    Demand,             // D of accommodation at the target, naked eye
    DistanceCorrection, // D, the full correction
    Addition,           // D, half the amplitude in reserve, rounded up to 0.25 D
    TargetSeenNear,     // yes or no, through the near spectacles
};

// How an answer is given.
enum class AnswerForm {
    Distance, // a number of centimetres with a side (none at infinity)
    Dioptres, // a signed number of dioptres
    Choice,   // one of the question's choices
};

struct Question {
    QuestionKind kind;
    AnswerForm form;
    int quarters = 0; // Distance: the point's vergence; Dioptres: the value
    int choice = 0;   // Choice: the index of the right choice
};

// The case's questions, three to five, in the order they are asked; their
// answers as the window, set to the solution, shows them.
std::vector<Question> caseQuestions(const PracticeCase& practice);

// What the question asks, and its choices (Choice questions only).
std::string questionText(const PracticeCase& practice, const Question& question, Language language);
std::vector<std::string> questionChoices(QuestionKind kind, Language language);
// The unit shown beside the answer field: "cm", "D" or none.
std::string_view questionUnit(AnswerForm form);

// The right answer as the answer key writes it ("眼前 20 cm（+5.00 D）",
// "+2.00 D", "はい").
std::string answerText(const Question& question, Language language);

// A student's answer: the number as typed, the side chosen (Distance), the
// choice's index (Choice).
struct Response {
    std::string number;
    std::optional<Side> side;
    std::optional<int> choice;
};

enum class Verdict {
    Correct,
    Incorrect,
    Unreadable, // no answer given, or a number that cannot be read: not counted
};

// Dioptres must be right to the quarter ("1.5" and "+1.50" for 1.5 D, not
// 1.25 or 1.75); centimetres within 0.5 cm of the exact distance and nearer
// to it than to the distance of the next quarter dioptre (so "7.7" for
// 13 D, 7.69 cm, but not 7.5, which is 13.25 D), on the right side (at
// optical infinity the side alone); choices exactly. Digits and
// signs may be typed full-width; a trailing unit is allowed.
Verdict checkAnswer(const Question& question, const Response& response);

// "正解" / "correct", "不正解" / "incorrect", and what an unreadable answer lacks.
std::string verdictText(Verdict verdict, AnswerForm form, Language language);

// The gestures that solve the case on the slide rule: the eye and the target;
// the full distance correction worn when the eye is ametropic or presbyopic;
// for a presbyope, the near spectacles with the addition.
CaseSetup solutionSetup(const PracticeCase& practice);

// Sets a window (its handlers connected) to the solution, from whatever it
// shows: spectacles the solution does not wear are taken off first, then the
// solution's gestures are made.
void showSolution(Form& form, const PracticeCase& practice);

// A practice session: cases one after another from one seed, the score kept
// for this session only.
class PracticeSession {
public:
    explicit PracticeSession(std::uint64_t seed);

    std::uint64_t seed() const { return m_seed; }
    int caseIndex() const { return m_index; }
    const PracticeCase& current() const { return m_case; }
    const std::vector<Question>& questions() const { return m_questions; }

    // Checks the answer to question `number` (0-based) and keeps the score:
    // right first time when no wrong answer came before it and the solution
    // was not shown, right after help otherwise. A question scores once.
    Verdict check(std::size_t number, const Response& response);
    // The solution is being shown for the current case.
    void helped() { m_helped = true; }
    // The next case of the series.
    void next();

    int rightFirstTime() const { return m_rightFirstTime; }
    int rightAfterHelp() const { return m_rightAfterHelp; }
    int asked() const { return m_asked; }

private:
    void start();

    std::uint64_t m_seed;
    int m_index = 0;
    PracticeCase m_case;
    std::vector<Question> m_questions;
    std::vector<bool> m_wrongBefore;
    std::vector<bool> m_scored;
    bool m_helped = false;
    int m_rightFirstTime = 0;
    int m_rightAfterHelp = 0;
    int m_asked = 0;
};

// A worksheet for teachers: cases with their questions, and the answer key.
// Every text is in the worksheet's language; the front ends lay it out.
struct WorksheetQuestion {
    std::string text;
    std::vector<std::string> choices; // for a choice, none for a typed answer
    std::string unit;                 // "cm", "D" or none
    std::string answer;               // for the answer key
};
struct WorksheetCase {
    PracticeCase practice;
    std::string heading; // "症例 1" / "Case 1"
    std::string statement;
    std::string link;    // the page's query: "?far=-2&amplitude=3&target=2.5"
    std::string options; // the desktop's: "vemra --far -2 --amplitude 3 --target 2.5"
    std::vector<WorksheetQuestion> questions;
};
struct Worksheet {
    std::string title; // with the seed, which gives the same sheet again
    std::string instructions;
    std::string answerKeyTitle;
    std::string sideChoices; // how a distance is answered: "眼前・眼後・無限遠"
    std::vector<WorksheetCase> cases;
};

inline constexpr int MaximumWorksheetCases = 50;

// `count` cases (1 to MaximumWorksheetCases) of the series that `seed` starts.
Worksheet makeWorksheet(std::uint64_t seed, int count, Language language);

// "Far point −2.00 D, amplitude 3.00 D, target 2.50 D, age 45": the case's
// figures for a screen reader.
std::string caseFigures(const PracticeCase& practice, Language language);

// A seed as typed ("7", " 42 "): decimal digits only, within 64 bits.
std::optional<std::uint64_t> parseSeed(std::string_view text);

} // namespace vemra
