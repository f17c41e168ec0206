// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vemra {

namespace {

// The language uiText translates into. It starts as Japanese, until setInterfaceLanguage is first
// called.
Language current = Language::Japanese;

// Qt's texts are English unless a translation is installed.
QTranslator& qtTranslator() {
    static QTranslator translator;
    return translator;
}

} // namespace

Language interfaceLanguage() {
    return current;
}

void setInterfaceLanguage(Language language) {
    // The first call always runs, even for Japanese, the starting value, so that Qt's Japanese
    // translation gets loaded. Later calls that keep the language return at once.
    static bool chosen = false;
    if (chosen && language == current) {
        return;
    }
    chosen = true;
    current = language;
    QTranslator& translator = qtTranslator();
    // Removed before anything else, so that switching to English leaves Qt's texts in English. It
    // is installed again only if the qtbase_ja file loads; otherwise Qt's dialogs stay English.
    QCoreApplication::removeTranslator(&translator);
    if (language == Language::Japanese &&
        translator.load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
}

QString uiText(std::string_view japanese) {
    const std::string_view text = translate(japanese, current);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace vemra
