// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include "command_line_texts.h"
#include "figure_export.h"
#include "i18n/language.h"
#include "model/inventory.h"
#include "practice/practice.h"

#include <QCommandLineParser>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <variant>

namespace vemra {

namespace {

using Text = CommandLineText;

// An option that sets a scroll bar, given in dioptres.
struct DioptreOption {
    const char* name;
    Text help;
    std::optional<ScrollUnits> CaseSetup::*member;
    const char* bar; // the scroll bar it sets
    bool amplitude;  // the amplitude bar counts from 0 D, the others from unit 30
};

// In the order of the help text. Adding an option: a row here or an entry
// in optionTable, its help line in the text table, and its check in validate.
const DioptreOption DioptreOptions[] = {
    {"far", Text::HelpFar, &CaseSetup::farPoint, "HScroll1", false},
    {"amplitude", Text::HelpAmplitude, &CaseSetup::amplitude, "HScroll6", true},
    {"near", Text::HelpNear, &CaseSetup::nearPoint, "HScroll2", false},
    {"target", Text::HelpTarget, &CaseSetup::target, "HScroll3", false},
    {"distance-lens", Text::HelpDistanceLens, &CaseSetup::distanceLens, "HScroll4", false},
    {"near-lens", Text::HelpNearLens, &CaseSetup::nearLens, "HScroll5", false},
};

constexpr int MaximumScale = 8;

double toDioptres(int units, bool amplitude) {
    const auto value = static_cast<ScrollUnits>(units);
    return amplitude ? AmplitudeUnitsToDiopters(value) : UnitsToDiopters(value);
}

QString dioptreText(double dioptres) {
    return QString::number(dioptres, 'g', 6);
}

QString optionName(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// What the user typed, as a complaint shows it: a long value cut short.
QString shown(const QString& typed) {
    constexpr qsizetype Longest = 40;
    return typed.size() <= Longest ? typed : typed.left(Longest) + QStringLiteral("…");
}

// Whether a word of the command line is an option rather than a value: it
// starts with a dash and is not a (negative) number.
bool isOptionWord(const QString& word) {
    static const QRegularExpression negativeNumber(QStringLiteral("^-[0-9.]"));
    return word.size() > 1 && word.startsWith(QLatin1Char('-')) &&
           !negativeNumber.match(word).hasMatch();
}

// The name of an option word without its dashes and value ("--far=2": "far").
QString nameOf(const QString& word) {
    QString name = word.section(QLatin1Char('='), 0, 0);
    while (name.startsWith(QLatin1Char('-'))) {
        name.remove(0, 1);
    }
    return name;
}

// East Asian wide characters take two columns of a terminal.
int columnsOf(QChar c) {
    const char16_t u = c.unicode();
    const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                      (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                      (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                      (u >= 0xFFE0 && u <= 0xFFE6);
    return wide ? 2 : 1;
}

// `text` broken into lines of at most `width` columns, the first starting
// at column `start`, the others indented to column `indent`. Lines break at
// spaces, and between wide characters, which Japanese writes without spaces.
QString wrapped(const QString& text, int start, int indent, int width = 80) {
    // Pieces that stay together: words with their trailing space, or one
    // wide character.
    QStringList pieces;
    QString piece;
    for (const QChar c : text) {
        if (columnsOf(c) == 2) {
            // Closing brackets and stops never start a line.
            if (QStringLiteral("、。，．）」』】").contains(c) &&
                !(pieces.isEmpty() && piece.isEmpty())) {
                if (piece.isEmpty()) {
                    pieces.back() += c;
                } else {
                    pieces << piece + c;
                    piece.clear();
                }
                continue;
            }
            if (!piece.isEmpty()) {
                pieces << piece;
            }
            pieces << QString(c);
            piece.clear();
            continue;
        }
        piece += c;
        if (c == QLatin1Char(' ')) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty()) {
        pieces << piece;
    }
    QString out;
    int column = start;
    for (const QString& next : pieces) {
        int columns = 0;
        for (const QChar c : next) {
            columns += columnsOf(c);
        }
        const int visible = next.endsWith(QLatin1Char(' ')) ? columns - 1 : columns;
        if (column + visible > width && column > indent) {
            while (out.endsWith(QLatin1Char(' '))) {
                out.chop(1);
            }
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        }
        out += next;
        column += columns;
    }
    while (out.endsWith(QLatin1Char(' '))) {
        out.chop(1);
    }
    return out;
}

// The texts of the command line in one language, with what each option allows.
class Texts {
public:
    explicit Texts(MessageLanguage language)
        : m_language(language) {}

    QString text(Text id) const { return commandLineText(id, m_language); }

    QString range(double low, double high) const {
        return text(Text::Range).arg(dioptreText(low), dioptreText(high));
    }
    QString allowed(const DioptreOption& option) const {
        const ScrollBarRange bar = scrollBarRange(option.bar);
        return text(Text::AllowedDioptres)
            .arg(range(toDioptres(bar.min, option.amplitude),
                       toDioptres(bar.max, option.amplitude)));
    }
    QString allowedFor(const QString& name) const {
        for (const DioptreOption& option : DioptreOptions) {
            if (name == QLatin1String(option.name)) {
                return allowed(option);
            }
        }
        if (name == QLatin1String("scale")) {
            return text(Text::AllowedScale).arg(MaximumScale);
        }
        if (name == QLatin1String("zoom")) {
            return text(Text::AllowedZoom).arg(MinimumZoomPercent).arg(MaximumZoomPercent);
        }
        if (name == QLatin1String("language")) {
            return text(Text::AllowedLanguage);
        }
        if (name == QLatin1String("worksheet")) {
            return text(Text::AllowedScale).arg(MaximumWorksheetCases);
        }
        if (name == QLatin1String("seed") || name == QLatin1String("practice")) {
            return text(Text::AllowedSeed);
        }
        return text(Text::AllowedFile);
    }
    // The complaint about a value that is not one of those allowed.
    QString badValue(const QString& name, const QString& value) const {
        return text(Text::BadValue).arg(optionName(name), shown(value), allowedFor(name));
    }

private:
    MessageLanguage m_language;
};

// Every option, in the order of the help text.
QList<QCommandLineOption> optionTable(const Texts& texts) {
    const QString dioptres = QStringLiteral("D");
    QList<QCommandLineOption> options;
    options.append({{QStringLiteral("h"), QStringLiteral("help")}, texts.text(Text::HelpHelp)});
    options.append(
        {{QStringLiteral("v"), QStringLiteral("version")}, texts.text(Text::HelpVersion)});
    for (const DioptreOption& option : DioptreOptions) {
        options.append({QLatin1String(option.name),
                        texts.text(option.help).arg(texts.allowed(option)), dioptres});
    }
    options.append(
        {QStringLiteral("export"), texts.text(Text::HelpExport), texts.text(Text::FileValueName)});
    options.append({QStringLiteral("scale"), texts.text(Text::HelpScale).arg(MaximumScale),
                    QStringLiteral("N")});
    options.append({QStringLiteral("zoom"),
                    texts.text(Text::HelpZoom).arg(MinimumZoomPercent).arg(MaximumZoomPercent),
                    QStringLiteral("PERCENT")});
    options.append(
        {QStringLiteral("language"), texts.text(Text::HelpLanguage), QStringLiteral("ja|en")});
    options.append(
        {QStringLiteral("practice"), texts.text(Text::HelpPractice), QStringLiteral("[SEED]")});
    options.append(
        {QStringLiteral("worksheet"), texts.text(Text::HelpWorksheet), QStringLiteral("N")});
    options.append({QStringLiteral("seed"),
                    texts.text(Text::HelpSeed).arg(texts.text(Text::AllowedSeed)),
                    QStringLiteral("SEED")});
    return options;
}

// The options given, by their long names, with their values as written.
struct GivenOptions {
    QMap<QString, QString> values; // switches have an empty value
    bool isSet(const QString& name) const { return values.contains(name); }
    QString value(const QString& name) const { return values.value(name); }
};

// Parse: the words of the command line into the options given, each once,
// and nothing else; or the complaint about them.
std::variant<GivenOptions, QString>
parse(const QStringList& arguments, const QList<QCommandLineOption>& options, const Texts& texts) {
    // What Qt's parser would misread: a switch given a value ("--help=yes"),
    // and an option whose value is missing, so that the next option would be
    // taken for it ("--far --export x.png"). A negative number is a value.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QLatin1String("--")) {
            break;
        }
        if (!isOptionWord(word)) {
            continue;
        }
        const QString name = nameOf(word);
        const auto option = std::find_if(options.begin(), options.end(), [&](const auto& known) {
            return known.names().contains(name);
        });
        if (option == options.end()) {
            continue;
        }
        const bool valueAttached = word.contains(QLatin1Char('='));
        if (option->valueName().isEmpty()) {
            if (valueAttached) {
                return texts.text(Text::SwitchWithValue).arg(optionName(name));
            }
        } else if (!valueAttached && i + 1 < arguments.size()) {
            const QString& next = arguments[++i];
            if (isOptionWord(next)) {
                return texts.text(Text::ValueIsAnOption)
                    .arg(optionName(option->names().last()), shown(next),
                         texts.allowedFor(option->names().last()));
            }
        }
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            // As typed: "-hv" is one unknown option, not "--hv".
            const QString unknown = parser.unknownOptionNames().constFirst();
            QString typed = optionName(unknown);
            for (const QString& word : arguments.mid(1)) {
                if (isOptionWord(word) && nameOf(word) == unknown) {
                    typed = word.section(QLatin1Char('='), 0, 0);
                    break;
                }
            }
            return texts.text(Text::UnknownOption).arg(shown(typed));
        }
        // The only other complaint: an option that takes a value came last.
        const QString name = nameOf(arguments.value(arguments.size() - 1));
        return texts.text(Text::MissingValue).arg(optionName(name), texts.allowedFor(name));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return texts.text(Text::UnexpectedArgument)
            .arg(shown(parser.positionalArguments().constFirst()));
    }
    // Each option at most once. Counted over the names as given, since asking
    // a switch without a value for its values makes Qt complain on stderr.
    const QStringList given = parser.optionNames();
    GivenOptions result;
    for (const QCommandLineOption& option : options) {
        const auto times = std::count_if(given.begin(), given.end(), [&](const QString& name) {
            return option.names().contains(name);
        });
        if (times > 1) {
            return texts.text(Text::GivenTwice).arg(optionName(option.names().last()));
        }
        if (times == 1) {
            const QString name = option.names().last();
            result.values.insert(name,
                                 option.valueName().isEmpty() ? QString() : parser.value(name));
        }
    }
    return result;
}

// The help: usage, every option with what it allows, and an example.
QString help(const QList<QCommandLineOption>& options, const Texts& texts) {
    constexpr int DescriptionColumn = 25;
    QString out = texts.text(Text::Usage) + QLatin1String("\n") +
                  wrapped(texts.text(Text::Summary), 0, 0) + QLatin1Char('\n') +
                  wrapped(texts.text(Text::SignConvention), 0, 0) + QLatin1String("\n\n") +
                  texts.text(Text::OptionsHeading) + QLatin1Char('\n');
    for (const QCommandLineOption& option : options) {
        QStringList names;
        for (const QString& name : option.names()) {
            names << optionName(name);
        }
        QString left = names.join(QStringLiteral(", "));
        if (option.names().constFirst().size() > 1) {
            left.prepend(QStringLiteral("    "));
        }
        if (!option.valueName().isEmpty()) {
            left += QLatin1Char(' ') + option.valueName();
        }
        out += QStringLiteral("  ") + left.leftJustified(DescriptionColumn - 3) + QLatin1Char(' ') +
               wrapped(option.description(), DescriptionColumn, DescriptionColumn) +
               QLatin1Char('\n');
    }
    out += QLatin1Char('\n') + texts.text(Text::Example) + QLatin1Char('\n');
    const QStringList link = texts.text(Text::WebLink).split(QLatin1Char('\n'));
    out += QLatin1Char('\n') + wrapped(link.constFirst(), 0, 0) + QLatin1Char('\n') +
           link.mid(1).join(QLatin1Char('\n')) + QLatin1Char('\n');
    return out;
}

// The scroll units for a value in dioptres; empty, with `error` set, when
// the value is not a number, off the quarter-dioptre grid or out of range.
std::optional<ScrollUnits> dioptreUnits(const DioptreOption& option, QString value,
                                        const Texts& texts, QString& error) {
    const QString given = shown(value);
    value.replace(QChar(0x2212), QLatin1Char('-')); // the minus sign of typeset text
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString name = optionName(QLatin1String(option.name));
    if (!number.match(value).hasMatch()) {
        error = texts.text(Text::NotANumber).arg(name, given, texts.allowed(option));
        return {};
    }
    const double dioptres = value.toDouble();
    const double steps = dioptres * UnitsPerDiopter;
    if (std::fabs(steps - std::round(steps)) > 1e-9) {
        error = texts.text(Text::OffTheGrid).arg(name, given, texts.allowed(option));
        return {};
    }
    const ScrollBarRange bar = scrollBarRange(option.bar);
    const double units = std::round(steps) + (option.amplitude ? 0 : UnitOffset);
    if (units < bar.min || units > bar.max) {
        error = texts.text(Text::OutOfRange).arg(name, given, texts.allowed(option));
        return {};
    }
    return static_cast<ScrollUnits>(units);
}

// A whole number within [low, high] written as digits with an optional
// plus sign; none otherwise.
std::optional<int> wholeNumber(const QString& digits, int low, int high) {
    static const QRegularExpression whole(QStringLiteral("^\\+?\\d+$"));
    bool ok = false;
    const int number = digits.toInt(&ok);
    if (!ok || !whole.match(digits).hasMatch() || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

CommandLine failure(QString text) {
    CommandLine result;
    result.outcome = CommandLine::Outcome::Error;
    result.text = std::move(text);
    return result;
}

// Validate: the values given into a case, a figure to write and a zoom, or
// the first complaint about them.
CommandLine validate(const GivenOptions& given, const Texts& texts) {
    CommandLine result;
    for (const DioptreOption& option : DioptreOptions) {
        if (!given.isSet(QLatin1String(option.name))) {
            continue;
        }
        QString error;
        const std::optional<ScrollUnits> units =
            dioptreUnits(option, given.value(QLatin1String(option.name)), texts, error);
        if (!units) {
            return failure(error);
        }
        result.setup.*option.member = units;
    }

    // The eye as a whole: near = far + amplitude, in front of the far point
    // and within the near-point bar.
    const CaseSetup& setup = result.setup;
    const int farUnits = setup.farPoint.value_or(scrollBarRange("HScroll1").start);
    const int nearMax = scrollBarRange("HScroll2").max;
    if (setup.amplitude && setup.nearPoint) {
        return failure(texts.text(Text::AmplitudeAndNear));
    }
    if (setup.nearPoint && *setup.nearPoint < farUnits) {
        const double farD = toDioptres(farUnits, false);
        return failure(texts.text(Text::NearBeyondFar)
                           .arg(shown(given.value(QStringLiteral("near"))), dioptreText(farD),
                                texts.range(farD, toDioptres(nearMax, false))));
    }
    if (setup.amplitude && farUnits + *setup.amplitude > nearMax) {
        const int most = nearMax - farUnits;
        return failure(texts.text(Text::AmplitudeTooLarge)
                           .arg(shown(given.value(QStringLiteral("amplitude"))),
                                dioptreText(toDioptres(farUnits, false)),
                                texts.range(0, toDioptres(most, true))));
    }

    const bool exporting = given.isSet(QStringLiteral("export"));
    const bool scaled = given.isSet(QStringLiteral("scale"));
    if (exporting) {
        result.outcome = CommandLine::Outcome::Export;
        result.exportPath = given.value(QStringLiteral("export"));
        const std::optional<FigureFormat> format = figureFormatFor(result.exportPath);
        if (!format) {
            return failure(texts.text(Text::UnknownFormat).arg(shown(result.exportPath)));
        }
        result.exportFormat = *format;
    }
    if (scaled) {
        if (!exporting || result.exportFormat != FigureFormat::Png) {
            return failure(texts.text(Text::ScaleWithoutPng));
        }
        const QString value = given.value(QStringLiteral("scale"));
        const std::optional<int> scale = wholeNumber(value, 1, MaximumScale);
        if (!scale) {
            return failure(texts.badValue(QStringLiteral("scale"), value));
        }
        result.scale = *scale;
    }
    if (given.isSet(QStringLiteral("zoom"))) {
        if (exporting) {
            return failure(texts.text(Text::ZoomWithExport));
        }
        const QString value = given.value(QStringLiteral("zoom"));
        QString digits = value;
        if (digits.endsWith(QLatin1Char('%'))) {
            digits.chop(1);
        }
        const std::optional<int> percent =
            wholeNumber(digits, MinimumZoomPercent, MaximumZoomPercent);
        if (!percent) {
            return failure(texts.badValue(QStringLiteral("zoom"), value));
        }
        result.zoomPercent = *percent;
    }
    if (given.isSet(QStringLiteral("practice"))) {
        if (exporting) {
            return failure(texts.text(Text::PracticeWithExport));
        }
        result.practice = true;
        const QString value = given.value(QStringLiteral("practice"));
        if (!value.isEmpty()) {
            result.practiceSeed = parseSeed(value.toStdString());
            if (!result.practiceSeed) {
                return failure(texts.badValue(QStringLiteral("practice"), value));
            }
        }
    }
    if (given.isSet(QStringLiteral("seed"))) {
        if (!given.isSet(QStringLiteral("worksheet"))) {
            return failure(texts.text(Text::SeedWithoutWorksheet));
        }
        const QString value = given.value(QStringLiteral("seed"));
        result.worksheetSeed = parseSeed(value.toStdString());
        if (!result.worksheetSeed) {
            return failure(texts.badValue(QStringLiteral("seed"), value));
        }
    }
    if (given.isSet(QStringLiteral("worksheet"))) {
        const QString value = given.value(QStringLiteral("worksheet"));
        const std::optional<int> cases = wholeNumber(value, 1, MaximumWorksheetCases);
        if (!cases) {
            return failure(texts.badValue(QStringLiteral("worksheet"), value));
        }
        if (!exporting || result.exportFormat != FigureFormat::Pdf) {
            return failure(texts.text(Text::WorksheetWithoutPdf));
        }
        if (!result.setup.empty()) {
            return failure(texts.text(Text::WorksheetWithCase));
        }
        result.outcome = CommandLine::Outcome::Worksheet;
        result.worksheetCases = *cases;
    }
    if (given.isSet(QStringLiteral("language"))) {
        const QString value = given.value(QStringLiteral("language"));
        if (value != QLatin1String("ja") && value != QLatin1String("en")) {
            return failure(texts.badValue(QStringLiteral("language"), value));
        }
        result.language = value;
    }
    return result;
}

} // namespace

MessageLanguage messageLanguage() {
    return languageForEnvironment() == Language::Japanese ? MessageLanguage::Japanese
                                                          : MessageLanguage::English;
}

CommandLine parseCommandLine(const QStringList& typed, MessageLanguage language) {
    const Texts texts(language);
    const QList<QCommandLineOption> options = optionTable(texts);
    // --practice takes a seed or nothing: given last, or before another
    // option, it stands for an empty value (a fresh seed).
    QStringList arguments = typed;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) {
            break;
        }
        if (arguments[i] == QLatin1String("--practice") &&
            (i + 1 == arguments.size() || isOptionWord(arguments[i + 1]))) {
            arguments[i] = QStringLiteral("--practice=");
        }
    }
    const auto parsed = parse(arguments, options, texts);
    if (const auto* complaint = std::get_if<QString>(&parsed)) {
        return failure(*complaint);
    }
    const GivenOptions& given = std::get<GivenOptions>(parsed);
    if (given.isSet(QStringLiteral("help"))) {
        CommandLine result;
        result.outcome = CommandLine::Outcome::PrintAndExit;
        result.text = help(options, texts);
        return result;
    }
    if (given.isSet(QStringLiteral("version"))) {
        CommandLine result;
        result.outcome = CommandLine::Outcome::PrintAndExit;
        result.text = QStringLiteral("vemra %1\n").arg(QStringLiteral(VEMRA_VERSION));
        return result;
    }
    return validate(given, texts);
}

std::optional<MessageLanguage> requestedMessageLanguage(const QStringList& arguments) {
    std::optional<MessageLanguage> requested;
    const QString option = QStringLiteral("--language");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == option && i + 1 < arguments.size()) {
            value = arguments[++i];
        } else if (arguments[i].startsWith(option + QLatin1Char('='))) {
            value = arguments[i].mid(option.size() + 1);
        } else {
            continue;
        }
        if (value == QLatin1String("ja")) {
            requested = MessageLanguage::Japanese;
        } else if (value == QLatin1String("en")) {
            requested = MessageLanguage::English;
        }
    }
    return requested;
}

} // namespace vemra
