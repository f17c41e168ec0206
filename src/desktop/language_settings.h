// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's language and the settings kept between runs.
//
// The language of the desktop's own texts (window title, message boxes,
// print problems, accessible names the model does not hold, and the buttons
// of Qt's own dialogs), which language the window starts in, the entry of
// the window's menu that switches it, and what is remembered for the next
// start: the language the user switched to and the zoom chosen in the menu,
// in ~/.config/Ostrevia/vemra.conf on Linux.
#pragma once

#include "i18n/language.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace vemra {

class MainWindow;

// Names the program to Qt: its organisation and application names, which
// also name its settings file. Call once, after the QApplication exists.
void identifyApplication();

// --- The desktop's texts ------------------------------------------------------

Language interfaceLanguage();
// Switches the desktop's texts; Qt's own texts follow through Qt's
// translations (installed in the system, e.g. by qt6-translations-l10n).
void setInterfaceLanguage(Language language);

// A Japanese source text in the interface language.
QString uiText(std::string_view japanese);

// --- The language the window starts in ---------------------------------------

// The language asked for on the command line wins, then the one the user
// chose last time, then the user's preferred interface languages (most
// preferred first, as QLocale::uiLanguages gives them): Japanese when the
// first is Japanese or there is none ("C", "POSIX"), English otherwise.
// The program gives it environmentLanguages().
// Codes other than "ja" and "en" count as not given.
Language chooseLanguage(const QStringList& uiLanguages, const std::optional<QString>& requested,
                        const std::optional<QString>& remembered);

// The user's preferred languages from the environment, by the core's rule
// (preferencesFromEnvironment), which the command line's messages follow too.
QStringList environmentLanguages();

// Right-clicking the window offers the other language, named in itself
// ("English" in the Japanese window, "日本語" in the English one, so that
// whoever wants it can read it); choosing it switches and remembers.
void addLanguageMenu(MainWindow& window);

// --- Kept for the next start -----------------------------------------------------

// The language the user last switched to, as its code; none if never.
std::optional<QString> rememberedLanguage();
void rememberLanguage(Language language);

// The zoom last chosen in the window's menu, in whole percent; none if
// nothing (valid) was saved.
std::optional<int> savedZoomPercent();
void saveZoomPercent(int percent);

} // namespace vemra
