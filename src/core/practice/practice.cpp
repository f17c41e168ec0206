// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "practice.h"

#include "arithmetic/readout.h"
#include "interaction/interaction.h"
#include "model/form.h"
#include "split_mix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace vemra {

namespace {

// Scroll units less UnitOffset give signed quarter dioptres: positive for a point in front of the
// eye, negative behind, zero at infinity. UnitsOf is the inverse.
constexpr int QuartersOf(ScrollUnits units) {
    return static_cast<int>(units) - UnitOffset;
}

constexpr ScrollUnits UnitsOf(int quarters) {
    return static_cast<ScrollUnits>(quarters + UnitOffset);
}

// "%1$s", "%2$s" … of a catalogue pattern replaced by the arguments.
std::string fillNumbered(std::string_view pattern, std::initializer_list<std::string> arguments) {
    // Each argument replaces only the first occurrence of its numbered placeholder, so a
    // translation may reorder them: "%2$s is %1$s" with {"a", "b"} gives "b is a". An argument
    // whose placeholder is absent is dropped.
    std::string text(pattern);
    int number = 1;
    for (const std::string& argument : arguments) {
        std::string placeholder(1, '%');
        placeholder += std::to_string(number++);
        placeholder += "$s";
        if (const auto at = text.find(placeholder); at != std::string::npos) {
            text.replace(at, placeholder.size(), argument);
        }
    }
    return text;
}

// A point's distance with its side: "眼後 50 cm", "無限遠".
std::string pointText(int quarters, Language language) {
    // Zero quarters is infinity, which has no side; otherwise the sign chooses in front or behind,
    // and centimetresText gives the unsigned distance.
    if (quarters == 0) {
        return std::string(translate(N_("無限遠"), language));
    }
    return translateFormat(quarters > 0 ? N_("眼前 %s cm") : N_("眼後 %s cm"),
                           centimetresText(quarters), language);
}

// The age as the sentence begins with it. English needs its article here,
// "An 11-year-old", "A 45-year-old"; Japanese has none.
std::string ageText(int age, Language language) {
    const std::string number = std::to_string(age);
    if (language == Language::Japanese) {
        return number;
    }
    // Of the ages 10 to 70 that practiceCase draws, only eleven and eighteen begin with a vowel
    // sound.
    const bool vowel = age == 11 || age == 18;
    return (vowel ? "An " : "A ") + number;
}

// A signed number of dioptres as the window writes it: "+2.00 D", "−1.50 D".
std::string dioptresText(int quarters, bool sign, Language language) {
    // Ten quarters gives 2.5, written as "2.50 D", or with its sign when sign is set.
    const double value = quarters / 4.0;
    return (sign ? signedNumber(SignedFixed2(value), language) : Fixed2(value)) + " D";
}

// All three ports do nothing, so a form built only to work out answers shows, prints and ends
// nothing.
class SilentPorts : public MessagePort, public PrinterPort, public SessionPort {
public:
    void showMessage(std::string_view /*text*/) override {}
    void printWindow() override {}
    void endProgram() override {}
};

// A number as typed: value = mantissa / 10^decimals.
struct TypedNumber {
    long long mantissa = 0;
    int decimals = 0;
};

// Reads "1.5", "+1.50", "−0.75", "２．５", "40 cm", "1,5": full-width digits
// and signs as the Japanese input method types them, the typeset minus, a
// decimal comma, and a trailing unit. None for anything else.
std::optional<TypedNumber> readNumber(std::string_view typed) {
    // The input is first reduced to plain ASCII; the parse below reads only that.
    std::string text;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto byte = static_cast<unsigned char>(typed[i]);
        // Full-width forms U+FF01…U+FF5E are EF BC 81…EF BD 9E.
        if (byte == 0xEF && i + 2 < typed.size()) {
            const auto second = static_cast<unsigned char>(typed[i + 1]);
            const auto third = static_cast<unsigned char>(typed[i + 2]);
            if (second == 0xBC || second == 0xBD) {
                // This decodes the three-byte sequence. For "２" (EF BC 92) it gives 0xF000 | (0x3C
                // << 6) | 0x12 = 0xFF12, and 0xFF12 − 0xFF00 + 0x20 = 0x32, which is '2'. The i +
                // 2 test ensures that the third byte exists.
                const int codePoint = 0xF000 | ((second & 0x3F) << 6) | (third & 0x3F);
                if (codePoint >= 0xFF01 && codePoint <= 0xFF5E) {
                    text += static_cast<char>(codePoint - 0xFF00 + 0x20);
                    i += 2;
                    continue;
                }
            }
        }
        // Near the end of the input, substr returns fewer than three bytes and the comparison
        // fails.
        if (typed.substr(i, 3) == "\xE2\x88\x92") { // U+2212 minus sign
            text += '-';
            i += 2;
            continue;
        }
        if (typed.substr(i, 3) == "\xE3\x80\x80") { // ideographic space
            i += 2;
            continue;
        }
        // Spaces and tabs are dropped wherever they occur, so "1 . 5" reads as 1.5.
        if (typed[i] != ' ' && typed[i] != '\t') {
            text += typed[i];
        }
    }
    // At most one unit is removed, and only when something comes before it; "cm" on its own is
    // left in place and then fails as a non-digit.
    for (std::string_view unit : {"cm", "CM", "Cm", "D", "d"}) {
        if (text.size() > unit.size() && text.ends_with(unit)) {
            text.resize(text.size() - unit.size());
            break;
        }
    }
    bool negative = false;
    std::size_t at = 0;
    // Only one leading sign is allowed; "+-1" fails in the loop.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    TypedNumber number;
    bool point = false;
    int digits = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // The first '.' or ',' marks the point; a second one falls to the else branch and makes
        // the input unreadable. For "+1.50" the mantissa is 150 and decimals is 2.
        if ((c == '.' || c == ',') && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            // With at most 12 digits, the mantissa stays below 10^12, and the products made with
            // it in the checks below stay within long long.
            if (++digits > 12) {
                return std::nullopt;
            }
            number.mantissa = number.mantissa * 10 + (c - '0');
            number.decimals += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    // A sign or point alone, such as "-" or ".", has no digits and gives none.
    if (digits == 0) {
        return std::nullopt;
    }
    if (negative) {
        number.mantissa = -number.mantissa;
    }
    return number;
}

// readNumber limits decimals to 12, so the result is at most 10^12; a zero or negative exponent
// gives 1.
long long powerOfTen(int exponent) {
    long long value = 1;
    while (exponent-- > 0) {
        value *= 10;
    }
    return value;
}

// Quarters of a readout the window wrote with Fixed2 ("2.50"); 0 when blank.
int readoutQuarters(const std::string& text) {
    const std::optional<TypedNumber> number = readNumber(text);
    if (!number) {
        return 0;
    }
    // "2.50" reads as 250 with 2 decimals, and 250 × 4 / 100 = 10 quarters. A value that is not on
    // a quarter is truncated toward zero.
    return static_cast<int>(number->mantissa * 4 / powerOfTen(number->decimals));
}

int additionQuarters(const PracticeCase& practice) {
    // The reading vergence less half the amplitude, rounded up to a quarter:
    // half of an odd number of quarters leaves a whole quarter less in reserve.
    const int needed = QuartersOf(practice.readingAt) - practice.amplitude / 2;
    // When half the amplitude already covers the reading distance, the addition is zero and never
    // negative.
    return std::max(0, needed);
}

} // namespace

// Amplitude is returned as plain quarters, without UnitOffset, unlike the far point and the
// target. The AgeTable rows are read as rising in age. Ages outside the table take the value of
// the nearest end row.
ScrollUnits amplitudeForAge(int age) {
    if (age <= AgeTable[0].age) {
        return static_cast<ScrollUnits>(AgeTable[0].amplitudeQuarters);
    }
    for (std::size_t row = 1; row < std::size(AgeTable); ++row) {
        const AgeTableRow& low = AgeTable[row - 1];
        const AgeTableRow& high = AgeTable[row];
        if (age <= high.age) {
            // Weighted by the distance to either row; integer division of a
            // positive number rounds down.
            const int span = high.age - low.age;
            // With rows (40, 20) and (50, 10), age 43 gives (20 × 7 + 10 × 3) / 10 = 17 quarters.
            const int quarters = (low.amplitudeQuarters * (high.age - age) +
                                  high.amplitudeQuarters * (age - low.age)) /
                                 span;
            return static_cast<ScrollUnits>(quarters);
        }
    }
    return static_cast<ScrollUnits>(std::end(AgeTable)[-1].amplitudeQuarters);
}

PracticeCase practiceCase(std::uint64_t seed, int index) {
    // Case n is seeded from output n of a series seeded by seed. The same seed and index therefore
    // always give the same case, whatever other cases are built; the cost grows with the index.
    SplitMix64 series(seed);
    std::uint64_t caseSeed = series.next();
    for (int i = 0; i < index; ++i) {
        caseSeed = series.next();
    }
    SplitMix64 draw(caseSeed);
    PracticeCase practice;
    practice.age = draw.between(10, 70);
    practice.amplitude = amplitudeForAge(practice.age);
    // Myopic far points lie in front of the eye: the near point, far point
    // plus amplitude, must stay on the near-point bar (+17.50 D at most).
    const int nearestNear = QuartersOf(100);
    // The cap is the lesser of 24 quarters (6 D) and what is left on the near-point bar once the
    // amplitude is added.
    const int mostMyopic = std::min(24, nearestNear - practice.amplitude);
    int far = 0;
    // The draw picks one of three kinds of far point: at infinity, in front of the eye (myopic, up
    // to mostMyopic), or behind it (hyperopic, up to 24 quarters).
    switch (draw.between(0, 2)) {
    case 0:
        far = 0;
        break;
    case 1:
        far = draw.between(1, mostMyopic);
        break;
    default:
        far = -draw.between(1, 24);
        break;
    }
    practice.farPoint = UnitsOf(far);
    // 25 to 100 cm (4 to 1 D), or optical infinity one case in five.
    practice.target = UnitsOf(draw.chance(1, 5) ? 0 : draw.between(4, 16));
    if (practice.presbyope()) {
        practice.readingAt = UnitsOf(draw.between(8, 12)); // 50 to 33.3 cm
        // For half of presbyopes, the target becomes the reading distance itself, which
        // caseStatement then states as a reading task.
        if (draw.chance(1, 2)) {
            practice.target = practice.readingAt;
        }
    }
    // The question seed is drawn last, so the number of draws before it varies with the branches
    // the case took.
    practice.questionSeed = draw.next();
    return practice;
}

// Distance in cm is 400 / quarters, from 100 cm / (q / 4 D); the sign is dropped.
std::string centimetresText(int quarters) {
    const int size = std::abs(quarters);
    if (size == 0) {
        return "∽";
    }
    if (400 % size == 0) {
        // 16 quarters gives "25".
        return std::to_string(400 / size);
    }
    // 3 quarters gives (8000 + 3) / 6 = 1333, so "133.3"; 64 quarters gives (8000 + 64) / 128 =
    // 63, so "6.3".
    const int tenths = (4000 * 2 + size) / (2 * size); // 4000 / size, rounded
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string caseStatement(const PracticeCase& practice, Language language) {
    const std::string age = ageText(practice.age, language);
    const std::string far = pointText(QuartersOf(practice.farPoint), language);
    const int target = QuartersOf(practice.target);
    // A presbyope reads only when the target is the reading distance; for anyone else, a target of
    // 8 quarters or more (50 cm or nearer) is stated as reading.
    const bool reading = practice.presbyope() ? practice.target == practice.readingAt : target >= 8;
    if (reading) {
        return fillNumbered(
            translate(N_("%1$s歳で遠点が%2$sの人が、%3$s cm の距離で読書をする。"), language),
            {age, far, centimetresText(target)});
    }
    if (!practice.presbyope()) {
        return fillNumbered(translate(N_("%1$s歳で遠点が%2$sの人が、%3$sの視標を見る。"), language),
                            {age, far, pointText(target, language)});
    }
    // Only a presbyope whose target is not the reading distance gets both the target and the
    // reading task in one sentence.
    return fillNumbered(
        translate(N_("%1$s歳で遠点が%2$sの人が、%3$sの視標を見て、%4$s cm の距離で読書もする。"),
                  language),
        {age, far, pointText(target, language), centimetresText(QuartersOf(practice.readingAt))});
}

// Only the far point, amplitude and target are copied; the lens fields keep their CaseSetup
// defaults.
CaseSetup caseSetup(const PracticeCase& practice) {
    CaseSetup setup;
    setup.farPoint = practice.farPoint;
    setup.amplitude = practice.amplitude;
    setup.target = practice.target;
    return setup;
}

LinkParameters caseLink(const PracticeCase& practice) {
    // These three keys also become the "--far", "--amplitude" and "--target" options in
    // makeWorksheet.
    return {{"far", linkDioptres(practice.farPoint, false)},
            {"amplitude", linkDioptres(practice.amplitude, true)},
            {"target", linkDioptres(practice.target, false)}};
}

CaseSetup solutionSetup(const PracticeCase& practice) {
    CaseSetup setup = caseSetup(practice);
    // farPoint equal to UnitOffset means zero quarters, a far point at infinity. A presbyope gets
    // the distance lens even then, since the addition is built on it.
    if (practice.farPoint != UnitOffset || practice.presbyope()) {
        setup.distanceLens = UnitsOf(0); // the far point through the lens at infinity
    }
    if (practice.presbyope()) {
        setup.nearLens = UnitsOf(additionQuarters(practice));
    }
    return setup;
}

void showSolution(Form& form, const PracticeCase& practice) {
    const CaseSetup setup = solutionSetup(practice);
    // The clicks come before applyCase, so the setup is applied to the window as the clicks left
    // it.
    if (form.Shape4.visible() && !setup.distanceLens) {
        form.Command2.click();
    }
    if (form.Shape5.visible() && !setup.nearLens) {
        form.Command3.click();
    }
    applyCase(form, setup);
}

std::vector<Question> caseQuestions(const PracticeCase& practice) {
    // The window set to the solution, as a student would set it.
    SilentPorts ports;
    // A whole window is built and wired through Interaction with silent ports. Once set to the
    // solution, its scroll bars and readouts hold the values the handlers computed, and the
    // answers are read from them.
    Form form;
    const Interaction interaction(form, ports, ports, ports);
    showSolution(form, practice);

    const int far = QuartersOf(form.HScroll1.value());
    const int nearPoint = QuartersOf(form.HScroll2.value());
    const bool seen = !form.Text4.text().empty();
    const auto lensQuarters = [](float power) {
        // Lens power is rounded to the nearest quarter: 2.49 D becomes 9.96 and then 10.
        return static_cast<int>(std::lround(power * 4));
    };

    const auto make = [&](QuestionKind kind) {
        Question question{kind, AnswerForm::Dioptres};
        switch (kind) {
        case QuestionKind::NearPoint:
            question.form = AnswerForm::Distance;
            question.quarters = nearPoint;
            break;
        case QuestionKind::Amplitude:
            question.quarters = form.HScroll6.value();
            break;
        case QuestionKind::RangeOfClearVision:
            question.form = AnswerForm::Choice;
            // These indices follow the order in questionChoices: 0 in front only, 1 includes
            // infinity, 2 behind only.
            question.choice = far > 0 ? 0 : nearPoint >= 0 ? 1 : 2;
            break;
        case QuestionKind::TargetSeen:
            question.form = AnswerForm::Choice;
            question.choice = seen ? 0 : 1;
            break;
        case QuestionKind::Demand:
            question.quarters = readoutQuarters(form.Text4.text());
            break;
        case QuestionKind::DistanceCorrection:
            question.quarters = lensQuarters(LensPower(form.Shape4.left(), form.Shape1.left()));
            break;
        case QuestionKind::Addition:
            question.quarters = lensQuarters(LensPower(form.Shape5.left(), form.Shape4.left()));
            break;
        case QuestionKind::TargetSeenNear:
            question.form = AnswerForm::Choice;
            // An empty Text10 means the target is not seen through the near lens, which is choice
            // 1, "no".
            question.choice = form.Text10.text().empty() ? 1 : 0;
            break;
        }
        return question;
    };

    // The near point is always asked, and the addition is always asked for a presbyope; the rest
    // are drawn from optional.
    std::vector<QuestionKind> asked{QuestionKind::NearPoint};
    std::vector<QuestionKind> optional{QuestionKind::Amplitude, QuestionKind::RangeOfClearVision,
                                       QuestionKind::TargetSeen};
    if (seen) {
        optional.push_back(QuestionKind::Demand);
    }
    if (far != 0) {
        optional.push_back(QuestionKind::DistanceCorrection);
    }
    if (practice.presbyope()) {
        asked.push_back(QuestionKind::Addition);
        if (practice.target != practice.readingAt) {
            optional.push_back(QuestionKind::TargetSeenNear);
        }
    }
    SplitMix64 draw(practice.questionSeed);
    // The count is the total, 3 to 5. If optional runs out first, fewer are asked: with a count of
    // 5, target not seen and the far point at infinity, a non-presbyope gets only 4.
    const std::size_t count = static_cast<std::size_t>(draw.between(3, 5));
    while (asked.size() < count && !optional.empty()) {
        const auto pick =
            static_cast<std::size_t>(draw.between(0, static_cast<int>(optional.size()) - 1));
        asked.push_back(optional[pick]);
        // Removing each pick keeps the same question from being asked twice.
        optional.erase(optional.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // Sorting by kind gives a fixed question order, whatever order the picks were drawn in.
    std::sort(asked.begin(), asked.end());
    std::vector<Question> questions;
    for (QuestionKind kind : asked) {
        questions.push_back(make(kind));
    }
    return questions;
}

std::string questionText(const PracticeCase& practice, const Question& question,
                         Language language) {
    switch (question.kind) {
    case QuestionKind::NearPoint:
        return std::string(translate(N_("近点はどこにありますか。（距離と眼前・眼後）"), language));
    case QuestionKind::Amplitude:
        return std::string(
            translate(N_("年齢表による調節力は何 D ですか。（0.25 D 単位に切り捨て）"), language));
    case QuestionKind::RangeOfClearVision:
        return std::string(translate(N_("裸眼の明視域はどこにありますか。"), language));
    case QuestionKind::TargetSeen:
        return std::string(translate(N_("裸眼で視標がはっきり見えますか。"), language));
    case QuestionKind::Demand:
        return std::string(
            translate(N_("裸眼で視標を見るのに必要な調節力は何 D ですか。"), language));
    case QuestionKind::DistanceCorrection:
        return std::string(translate(N_("完全矯正の遠用眼鏡の度数は何 D ですか。"), language));
    case QuestionKind::Addition:
        return translateFormat(
            N_("調節力の半分を残して %s cm の距離で読むための加入度は何 D ですか。（0.25 D "
               "単位に切り上げ）"),
            centimetresText(QuartersOf(practice.readingAt)), language);
    case QuestionKind::TargetSeenNear:
        return std::string(translate(
            N_("その加入度の近用眼鏡（遠用の完全矯正＋加入）で視標がはっきり見えますか。"),
            language));
    }
    return {};
}

std::vector<std::string> questionChoices(QuestionKind kind, Language language) {
    std::vector<std::string_view> choices;
    // The choice order here must match the indices set in caseQuestions. Kinds that are not
    // choices get an empty list.
    if (kind == QuestionKind::RangeOfClearVision) {
        choices = {N_("眼前だけ"), N_("無限遠を含む"), N_("眼後だけ")};
    } else if (kind == QuestionKind::TargetSeen || kind == QuestionKind::TargetSeenNear) {
        choices = {N_("はい"), N_("いいえ")};
    }
    std::vector<std::string> texts;
    for (std::string_view choice : choices) {
        texts.emplace_back(translate(choice, language));
    }
    return texts;
}

std::string_view questionUnit(AnswerForm form) {
    switch (form) {
    case AnswerForm::Distance:
        return "cm";
    case AnswerForm::Dioptres:
        return "D";
    case AnswerForm::Choice:
        break;
    }
    // Choice answers have no unit and get an empty view.
    return {};
}

std::string answerText(const Question& question, Language language) {
    switch (question.form) {
    case AnswerForm::Distance:
        if (question.quarters == 0) {
            return std::string(translate(N_("∽（無限遠）"), language));
        }
        // Ten quarters gives "眼前 40 cm（+2.50 D）" in Japanese.
        return pointText(question.quarters, language) +
               translateFormat(N_("（%s）"), dioptresText(question.quarters, true, language),
                               language);
    case AnswerForm::Dioptres: {
        // Lens powers are shown with their sign; the amplitude and the demand are unsigned.
        const bool signedValue = question.kind == QuestionKind::DistanceCorrection ||
                                 question.kind == QuestionKind::Addition;
        return dioptresText(question.quarters, signedValue, language);
    }
    case AnswerForm::Choice: {
        const std::vector<std::string> choices = questionChoices(question.kind, language);
        // A choice index past the list gives empty text.
        return question.choice < static_cast<int>(choices.size()) ? choices[question.choice] : "";
    }
    }
    return {};
}

Verdict checkAnswer(const Question& question, const Response& response) {
    switch (question.form) {
    case AnswerForm::Choice:
        if (!response.choice) {
            return Verdict::Unreadable;
        }
        return *response.choice == question.choice ? Verdict::Correct : Verdict::Incorrect;
    case AnswerForm::Dioptres: {
        const std::optional<TypedNumber> number = readNumber(response.number);
        if (!number) {
            return Verdict::Unreadable;
        }
        // Exact: mantissa / 10^decimals == quarters / 4.
        return number->mantissa * 4 == question.quarters * powerOfTen(number->decimals)
                   ? Verdict::Correct
                   : Verdict::Incorrect;
    }
    case AnswerForm::Distance: {
        if (!response.side) {
            return Verdict::Unreadable;
        }
        // Infinity matches only infinity; the typed number is not read in that case.
        if (question.quarters == 0 || *response.side == Side::AtInfinity) {
            return question.quarters == 0 && *response.side == Side::AtInfinity
                       ? Verdict::Correct
                       : Verdict::Incorrect;
        }
        const std::optional<TypedNumber> number = readNumber(response.number);
        if (!number) {
            return Verdict::Unreadable;
        }
        const Side side = question.quarters > 0 ? Side::InFront : Side::Behind;
        // Within 0.5 cm of 400 / |q| cm, and nearer to it than to the next
        // quarter dioptre's distance (near the eye those lie less than 1 cm
        // apart) or as the answer key shows it, in integers with
        // cm = mantissa / 10^d:
        // |mantissa·|q| − 400·10^d| ≤ 0.5·|q|·10^d, and 400·10^d / mantissa
        // rounds to |q|: |400·10^d − |q|·mantissa| ≤ mantissa / 2.
        const long long size = std::abs(question.quarters);
        const long long scale = powerOfTen(number->decimals);
        // For 64 quarters (6.25 cm), "6.3" gives off = |63 × 64 − 4000| = 32. The half-centimetre
        // test holds (64 ≤ 640), but the nearest-quarter test fails (64 > 63). For "6", off = |384
        // − 400| = 16: within, since 32 ≤ 64, but not nearest, since 32 > 6.
        const long long off = std::llabs(number->mantissa * size - 400 * scale);
        const bool withinHalfACentimetre = 2 * off <= size * scale;
        const bool nearestQuarter = 2 * off <= number->mantissa;
        // The one decimal the answer key shows ("6.3" for 6.25 cm) is right
        // even where it lies as near the next quarter's distance.
        const auto tenths = [](const TypedNumber& cm) {
            // A whole number is scaled to tenths; a one-decimal number already is in tenths. The
            // decimals ≤ 1 test keeps longer numbers out.
            return cm.decimals == 0 ? cm.mantissa * 10 : cm.mantissa;
        };
        // question.quarters is non-zero here, so centimetresText returns digits and readNumber
        // reads them.
        const TypedNumber shown = *readNumber(centimetresText(question.quarters));
        const bool asShown = number->decimals <= 1 && tenths(*number) == tenths(shown);
        // "6.3" for 64 quarters passes as shown; "6" fails because 60 ≠ 63. A zero or
        // signed-negative distance is refused, since the side is chosen separately.
        return side == *response.side && number->mantissa > 0 && withinHalfACentimetre &&
                       (nearestQuarter || asShown)
                   ? Verdict::Correct
                   : Verdict::Incorrect;
    }
    }
    return Verdict::Unreadable;
}

std::string verdictText(Verdict verdict, AnswerForm form, Language language) {
    switch (verdict) {
    case Verdict::Correct:
        return std::string(translate(N_("正解"), language));
    case Verdict::Incorrect:
        return std::string(translate(N_("不正解"), language));
    case Verdict::Unreadable:
        break;
    }
    // An unreadable answer gets a hint on how to enter that form of answer.
    switch (form) {
    case AnswerForm::Distance:
        return std::string(translate(
            N_("距離を cm の数値で入れ、眼前・眼後・無限遠のどれかを選んでください"), language));
    case AnswerForm::Dioptres:
        return std::string(translate(N_("D の数値を入れてください"), language));
    case AnswerForm::Choice:
        break;
    }
    return std::string(translate(N_("答えを一つ選んでください"), language));
}

std::string caseFigures(const PracticeCase& practice, Language language) {
    const std::string comma(translate(N_("、"), language));
    // The far point and the target are written with their sign; the amplitude is plain quarters
    // and unsigned.
    return std::string(translate(N_("遠点"), language)) + " " +
           dioptresText(QuartersOf(practice.farPoint), true, language) + comma +
           std::string(translate(N_("調節力"), language)) + " " +
           dioptresText(practice.amplitude, false, language) + comma +
           std::string(translate(N_("明視位置"), language)) + " " +
           dioptresText(QuartersOf(practice.target), true, language) + comma +
           translateFormat(N_("%s歳"), std::to_string(practice.age), language);
}

Worksheet makeWorksheet(std::uint64_t seed, int count, Language language) {
    Worksheet sheet;
    sheet.title =
        translateFormat(N_("調節力の練習問題（シード %s）"), std::to_string(seed), language);
    sheet.instructions = std::string(
        translate(N_("距離は cm で眼前・眼後（または無限遠）を添えて、度数は D で 0.25 D "
                     "単位まで答えてください。各症例のリンクで、その症例を計算尺に開けます。"),
                  language));
    sheet.answerKeyTitle = std::string(translate(N_("解答"), language));
    sheet.sideChoices = std::string(translate(N_("眼前・眼後・無限遠"), language));
    // A count of zero or less gives a sheet with no cases. Each case depends only on the seed and
    // its index.
    for (int index = 0; index < count; ++index) {
        WorksheetCase entry;
        entry.practice = practiceCase(seed, index);
        entry.heading = translateFormat(N_("症例 %s"), std::to_string(index + 1), language);
        entry.statement = caseStatement(entry.practice, language);
        const LinkParameters link = caseLink(entry.practice);
        entry.link = "?" + linkQuery(link);
        entry.options = "vemra";
        // The options follow the link order, for example "vemra --far … --amplitude … --target …".
        for (const auto& [name, value] : link) {
            entry.options += " --" + name + " " + value;
        }
        for (const Question& question : caseQuestions(entry.practice)) {
            entry.questions.push_back({questionText(entry.practice, question, language),
                                       questionChoices(question.kind, language),
                                       std::string(questionUnit(question.form)),
                                       answerText(question, language)});
        }
        sheet.cases.push_back(std::move(entry));
    }
    return sheet;
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    // Only spaces are trimmed; a tab or a sign makes the seed unreadable.
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 20) {
        return std::nullopt;
    }
    std::uint64_t seed = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // This refuses any seed above UINT64_MAX. For the last digit of "18446744073709551616",
        // seed 1844674407370955161 exceeds (UINT64_MAX − 6) / 10 = 1844674407370955160; with a
        // final 5 it does not, and the maximum is accepted.
        if (seed > (UINT64_MAX - digit) / 10) {
            return std::nullopt;
        }
        seed = seed * 10 + digit;
    }
    return seed;
}

PracticeSession::PracticeSession(std::uint64_t seed)
    : m_seed(seed) {
    start();
}

void PracticeSession::start() {
    // Per-question flags and help are reset for each case, while m_asked keeps adding up across
    // cases.
    m_case = practiceCase(m_seed, m_index);
    m_questions = caseQuestions(m_case);
    m_wrongBefore.assign(m_questions.size(), false);
    m_scored.assign(m_questions.size(), false);
    m_helped = false;
    m_asked += static_cast<int>(m_questions.size());
}

void PracticeSession::next() {
    ++m_index;
    start();
}

Verdict PracticeSession::check(std::size_t number, const Response& response) {
    // An out-of-range question number changes nothing.
    if (number >= m_questions.size()) {
        return Verdict::Unreadable;
    }
    const Verdict verdict = checkAnswer(m_questions[number], response);
    if (verdict == Verdict::Incorrect) {
        m_wrongBefore[number] = true;
    } else if (verdict == Verdict::Correct && !m_scored[number]) {
        m_scored[number] = true;
        // Only the first correct answer scores. It counts as right after help if an earlier try
        // was wrong or help was shown, and otherwise as right first time. Unreadable answers
        // change nothing.
        ++(m_wrongBefore[number] || m_helped ? m_rightAfterHelp : m_rightFirstTime);
    }
    return verdict;
}

} // namespace vemra
