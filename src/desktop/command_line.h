// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's command line: a case to open the window with, or a figure
// of that case to write without opening a window, and the zoom. Read before
// any window system is contacted, so that --help, --version and every
// complaint work without a display.
#pragma once

#include "figure_export.h"
#include "interaction/case_setup.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vemra {

enum class MessageLanguage { Japanese, English };

// The language of the environment (languageForEnvironment: LANGUAGE, then
// LC_ALL, LC_MESSAGES or LANG, as gettext reads them): Japanese for a
// Japanese or no locale (C, POSIX), English otherwise.
MessageLanguage messageLanguage();

// Allowed zoom of the window, in whole percent: the range of the menu's
// steps, of --zoom and of fitting the window to its screen.
inline constexpr int MinimumZoomPercent = 50;
inline constexpr int MaximumZoomPercent = 400;

struct CommandLine {
    enum class Outcome {
        Run,          // open the window
        Export,       // write the figure to exportPath and end
        PrintAndExit, // write `text` to standard output and end with status 0
        Error,        // write `text` (one line) to standard error and end with status 2
        Worksheet,    // write a worksheet of worksheetCases cases to exportPath and end
    };
    Outcome outcome = Outcome::Run;
    QString text;
    CaseSetup setup;
    QString exportPath;
    FigureFormat exportFormat = FigureFormat::Png; // from the path's extension
    int scale = 1;
    std::optional<int> zoomPercent;
    // "ja" or "en" when given.
    std::optional<QString> language;
    // --practice: open the practice panel, with this seed when one is given.
    bool practice = false;
    std::optional<std::uint64_t> practiceSeed;
    // --worksheet N [--seed S]: none given, a fresh seed.
    int worksheetCases = 0;
    std::optional<std::uint64_t> worksheetSeed;
};

// The language a command line asks for with --language, if it names one this
// program speaks; for the language of the help and the complaints.
std::optional<MessageLanguage> requestedMessageLanguage(const QStringList& arguments);

// Reads the arguments, the program name first.
CommandLine parseCommandLine(const QStringList& arguments, MessageLanguage language);

// Exit status for a command line that cannot be followed.
inline constexpr int UsageErrorStatus = 2;

} // namespace vemra
