// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line says, in Japanese and in English, side by side.
#pragma once

#include <QString>

namespace vemra {

enum class MessageLanguage;

enum class CommandLineText {
    Usage,
    Summary,
    OptionsHeading,
    Example,
    HelpHelp,
    HelpVersion,
    HelpFar,
    HelpAmplitude,
    HelpNear,
    HelpTarget,
    HelpDistanceLens,
    HelpNearLens,
    HelpExport,
    HelpScale,
    HelpZoom,
    HelpLanguage,
    FileValueName,
    Range,
    AllowedDioptres,
    AllowedScale,
    AllowedZoom,
    AllowedFile,
    AllowedLanguage,
    NotANumber,
    OffTheGrid,
    OutOfRange,
    BadValue,
    UnknownOption,
    MissingValue,
    UnexpectedArgument,
    GivenTwice,
    AmplitudeAndNear,
    NearBeyondFar,
    AmplitudeTooLarge,
    UnknownFormat,
    ScaleWithoutPng,
    ZoomWithExport,
    CannotWrite,
    NoDisplay,
    CannotConnect,
    SwitchWithValue,
    ValueIsAnOption,
    SignConvention,
    HelpPractice,
    HelpWorksheet,
    HelpSeed,
    AllowedSeed,
    WorksheetWithoutPdf,
    WorksheetWithCase,
    SeedWithoutWorksheet,
    PracticeWithExport,
    CannotWriteWorksheet,
    WebLink, // the page takes the same options in its address
};

QString commandLineText(CommandLineText id, MessageLanguage language);

} // namespace vemra
