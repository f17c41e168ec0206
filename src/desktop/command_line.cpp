// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include "command_line_texts.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// In the order of the help text. Adding an option: a row here or an
// addOption in parseCommandLine, and its help line in the text table.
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

class Reader {
public:
    explicit Reader(MessageLanguage language)
        : m_language(language) {}

    QString text(Text id) const { return commandLineText(id, m_language); }

    QString range(double low, double high) const {
        return text(Text::Range).arg(dioptreText(low), dioptreText(high));
    }
    QString allowed(const DioptreOption& option) const {
        const auto& bar = m_form.get<ScrollBar>(option.bar);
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
        return text(Text::AllowedFile);
    }

    // The scroll units for a value in dioptres; empty, with `error` set, when
    // the value is not a number, off the quarter-dioptre grid or out of range.
    std::optional<ScrollUnits> units(const DioptreOption& option, QString value,
                                     QString& error) const {
        const QString given = value;
        value.replace(QChar(0x2212), QLatin1Char('-')); // the minus sign of typeset text
        static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
        const QString name = QStringLiteral("--") + QLatin1String(option.name);
        if (!number.match(value).hasMatch()) {
            error = text(Text::NotANumber).arg(name, given, allowed(option));
            return {};
        }
        const double dioptres = value.toDouble();
        const double steps = dioptres * UnitsPerDiopter;
        if (std::fabs(steps - std::round(steps)) > 1e-9) {
            error = text(Text::OffTheGrid).arg(name, given, allowed(option));
            return {};
        }
        const auto& bar = m_form.get<ScrollBar>(option.bar);
        const double units = std::round(steps) + (option.amplitude ? 0 : UnitOffset);
        if (units < bar.min || units > bar.max) {
            error = text(Text::OutOfRange).arg(name, given, allowed(option));
            return {};
        }
        return static_cast<ScrollUnits>(units);
    }

    QString help(const QList<QCommandLineOption>& options) const {
        QString out = text(Text::Usage) + QLatin1String("\n") + text(Text::Summary) +
                      QLatin1String("\n\n") + text(Text::OptionsHeading) + QLatin1Char('\n');
        for (const QCommandLineOption& option : options) {
            QStringList names;
            for (const QString& name : option.names()) {
                names << (name.size() == 1 ? QLatin1String("-") : QLatin1String("--")) + name;
            }
            QString left = names.join(QStringLiteral(", "));
            if (option.names().constFirst().size() > 1) {
                left.prepend(QStringLiteral("    "));
            }
            if (!option.valueName().isEmpty()) {
                left += QLatin1Char(' ') + option.valueName();
            }
            out += QStringLiteral("  ") + left.leftJustified(22) + QLatin1Char(' ') +
                   option.description() + QLatin1Char('\n');
        }
        out += QLatin1Char('\n') + text(Text::Example) + QLatin1Char('\n');
        return out;
    }

private:
    MessageLanguage m_language;
    const Form m_form; // the scroll bars' ranges
};

CommandLine failure(QString text) {
    CommandLine result;
    result.outcome = CommandLine::Outcome::Error;
    result.text = std::move(text);
    return result;
}

QString optionName(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

MessageLanguage messageLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty()) {
            continue;
        }
        const bool neutral =
            value == "C" || value == "POSIX" || value.startsWith("C.") || value.startsWith("C@");
        return neutral || value.startsWith("ja") ? MessageLanguage::Japanese
                                                 : MessageLanguage::English;
    }
    return MessageLanguage::Japanese;
}

CommandLine parseCommandLine(const QStringList& arguments, MessageLanguage language) {
    const Reader reader(language);
    const QString dioptres = QStringLiteral("D");

    QList<QCommandLineOption> options;
    options.append({{QStringLiteral("h"), QStringLiteral("help")}, reader.text(Text::HelpHelp)});
    options.append(
        {{QStringLiteral("v"), QStringLiteral("version")}, reader.text(Text::HelpVersion)});
    for (const DioptreOption& option : DioptreOptions) {
        options.append({QLatin1String(option.name),
                        reader.text(option.help).arg(reader.allowed(option)), dioptres});
    }
    options.append({QStringLiteral("export"), reader.text(Text::HelpExport),
                    reader.text(Text::FileValueName)});
    options.append({QStringLiteral("scale"), reader.text(Text::HelpScale).arg(MaximumScale),
                    QStringLiteral("N")});
    options.append({QStringLiteral("zoom"),
                    reader.text(Text::HelpZoom).arg(MinimumZoomPercent).arg(MaximumZoomPercent),
                    QStringLiteral("PERCENT")});

    options.append(
        {QStringLiteral("language"), reader.text(Text::HelpLanguage), QStringLiteral("ja|en")});

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            return failure(reader.text(Text::UnknownOption)
                               .arg(optionName(parser.unknownOptionNames().constFirst())));
        }
        // The only other complaint: an option that takes a value came last.
        const QString last = arguments.value(arguments.size() - 1);
        QString name = last;
        while (name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
        }
        return failure(
            reader.text(Text::MissingValue).arg(optionName(name), reader.allowedFor(name)));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return failure(
            reader.text(Text::UnexpectedArgument).arg(parser.positionalArguments().constFirst()));
    }
    // Each option at most once. Counted over the names as given, since asking
    // a switch without a value for its values makes Qt complain on stderr.
    const QStringList given = parser.optionNames();
    for (const QCommandLineOption& option : options) {
        const auto times = std::count_if(given.begin(), given.end(), [&](const QString& name) {
            return option.names().contains(name);
        });
        if (times > 1) {
            return failure(reader.text(Text::GivenTwice).arg(optionName(option.names().last())));
        }
    }

    CommandLine result;
    if (parser.isSet(QStringLiteral("help"))) {
        result.outcome = CommandLine::Outcome::PrintAndExit;
        result.text = reader.help(options);
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.outcome = CommandLine::Outcome::PrintAndExit;
        result.text = QStringLiteral("vemra %1\n").arg(QStringLiteral(VEMRA_VERSION));
        return result;
    }

    for (const DioptreOption& option : DioptreOptions) {
        const QString value = parser.value(QLatin1String(option.name));
        if (!parser.isSet(QLatin1String(option.name))) {
            continue;
        }
        QString error;
        const std::optional<ScrollUnits> units = reader.units(option, value, error);
        if (!units) {
            return failure(error);
        }
        result.setup.*option.member = units;
    }

    // The eye as a whole: near = far + amplitude, in front of the far point
    // and within the near-point bar.
    CaseSetup& setup = result.setup;
    const Form form;
    const int farUnits = setup.farPoint.value_or(form.HScroll1.value());
    if (setup.amplitude && setup.nearPoint) {
        return failure(reader.text(Text::AmplitudeAndNear));
    }
    if (setup.nearPoint && *setup.nearPoint < farUnits) {
        const double farD = toDioptres(farUnits, false);
        return failure(reader.text(Text::NearBeyondFar)
                           .arg(parser.value(QStringLiteral("near")), dioptreText(farD),
                                reader.range(farD, toDioptres(form.HScroll2.max, false))));
    }
    if (setup.amplitude && farUnits + *setup.amplitude > form.HScroll2.max) {
        const int most = form.HScroll2.max - farUnits;
        return failure(reader.text(Text::AmplitudeTooLarge)
                           .arg(parser.value(QStringLiteral("amplitude")),
                                dioptreText(toDioptres(farUnits, false)),
                                reader.range(0, toDioptres(most, true))));
    }

    const bool exporting = parser.isSet(QStringLiteral("export"));
    if (exporting) {
        result.outcome = CommandLine::Outcome::Export;
        result.exportPath = parser.value(QStringLiteral("export"));
        const QString suffix = QFileInfo(result.exportPath).suffix().toLower();
        if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") &&
            suffix != QLatin1String("pdf")) {
            return failure(reader.text(Text::UnknownFormat).arg(result.exportPath));
        }
        if (parser.isSet(QStringLiteral("scale")) && suffix != QLatin1String("png")) {
            return failure(reader.text(Text::ScaleWithoutPng));
        }
    } else if (parser.isSet(QStringLiteral("scale"))) {
        return failure(reader.text(Text::ScaleWithoutPng));
    }
    if (parser.isSet(QStringLiteral("scale"))) {
        const QString value = parser.value(QStringLiteral("scale"));
        bool ok = false;
        const int scale = value.toInt(&ok);
        static const QRegularExpression digits(QStringLiteral("^\\+?\\d+$"));
        if (!ok || !digits.match(value).hasMatch() || scale < 1 || scale > MaximumScale) {
            return failure(reader.text(Text::BadValue)
                               .arg(QStringLiteral("--scale"), value,
                                    reader.allowedFor(QStringLiteral("scale"))));
        }
        result.scale = scale;
    }
    if (parser.isSet(QStringLiteral("zoom"))) {
        if (exporting) {
            return failure(reader.text(Text::ZoomWithExport));
        }
        const QString value = parser.value(QStringLiteral("zoom"));
        QString digits = value;
        if (digits.endsWith(QLatin1Char('%'))) {
            digits.chop(1);
        }
        static const QRegularExpression whole(QStringLiteral("^\\+?\\d+$"));
        bool ok = false;
        const int percent = digits.toInt(&ok);
        if (!ok || !whole.match(digits).hasMatch() || percent < MinimumZoomPercent ||
            percent > MaximumZoomPercent) {
            return failure(reader.text(Text::BadValue)
                               .arg(QStringLiteral("--zoom"), value,
                                    reader.allowedFor(QStringLiteral("zoom"))));
        }
        result.zoomPercent = percent;
    }
    if (parser.isSet(QStringLiteral("language"))) {
        const QString value = parser.value(QStringLiteral("language"));
        if (value != QLatin1String("ja") && value != QLatin1String("en")) {
            return failure(reader.text(Text::BadValue)
                               .arg(QStringLiteral("--language"), value,
                                    reader.allowedFor(QStringLiteral("language"))));
        }
        result.language = value;
    }
    return result;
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
