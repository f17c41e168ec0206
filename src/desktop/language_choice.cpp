// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_choice.h"

#include <QSettings>

#include <string>
#include <vector>

namespace vemra {

namespace {

// The key under which the chosen language's code is stored.
const QString LanguageKey = QStringLiteral("language");

// No code gives none. Otherwise the result is whatever languageFromCode makes of the text.
std::optional<Language> fromCode(const std::optional<QString>& code) {
    if (!code) {
        return std::nullopt;
    }
    return languageFromCode(code->toStdString());
}

// The program's settings: ~/.config/Ostrevia/vemra.conf on Linux.
const QString Organisation = QStringLiteral("Ostrevia");
// rememberedLanguage and rememberLanguage must open the store with this same pair of names.
const QString Application = QStringLiteral("vemra");

} // namespace

// Example: requested "en" gives English whatever was remembered. With nothing requested and "ja"
// remembered, the result is Japanese. With neither, the uiLanguages decide.
Language chooseLanguage(const QStringList& uiLanguages, const std::optional<QString>& requested,
                        const std::optional<QString>& remembered) {
    if (const auto language = fromCode(requested)) {
        return *language;
    }
    if (const auto language = fromCode(remembered)) {
        return *language;
    }
    // The same tags in the same order, as the core's standard strings.
    std::vector<std::string> preferred;
    for (const QString& tag : uiLanguages) {
        preferred.push_back(tag.toStdString());
    }
    return languageForPreferences(preferred);
}

std::optional<QString> rememberedLanguage() {
    const QSettings stored(Organisation, Application);
    const QVariant value = stored.value(LanguageKey);
    // An invalid value means the key was never written. A stored text is returned as it is;
    // fromCode filters it later.
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

void rememberLanguage(Language language) {
    QSettings stored(Organisation, Application);
    const std::string_view code = languageCode(language);
    stored.setValue(LanguageKey,
                    QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
    // Writes the value out now, rather than leaving it to the object's destruction.
    stored.sync();
}

} // namespace vemra
