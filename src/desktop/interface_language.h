// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the desktop's own texts: the window title, message boxes,
// print problems and accessible names that the model does not hold, and the
// buttons of Qt's own dialogs.
#pragma once

#include "i18n/language.h"

#include <QString>

#include <string_view>

namespace vemra {

Language interfaceLanguage();
// Switches the desktop's texts; Qt's own texts follow through Qt's
// translations (installed in the system, e.g. by qt6-translations-l10n).
void setInterfaceLanguage(Language language);

// A Japanese source text in the interface language.
QString uiText(std::string_view japanese);

} // namespace vemra
