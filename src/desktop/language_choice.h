// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the desktop window starts in, and where the user's own
// choice is remembered.
#pragma once

#include "i18n/language.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vemra {

// The language asked for on the command line wins, then the one the user
// chose last time, then the user's preferred interface languages (most
// preferred first, as QLocale::uiLanguages gives them): Japanese when the
// first is Japanese or there is none ("C", "POSIX"), English otherwise.
// Codes other than "ja" and "en" count as not given.
Language chooseLanguage(const QStringList& uiLanguages, const std::optional<QString>& requested,
                        const std::optional<QString>& remembered);

// The language the user last switched to, as its code; none if never.
std::optional<QString> rememberedLanguage();
void rememberLanguage(Language language);

} // namespace vemra
