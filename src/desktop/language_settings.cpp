// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_settings.h"

#include "command_line.h"
#include "main_window.h"
#include "window_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

#include <string>
#include <vector>

namespace vemra {

namespace {

// The program's names, which name its settings file too:
// ~/.config/Ostrevia/vemra.conf on Linux.
const QString Organisation = QStringLiteral("Ostrevia");
// identifyApplication and settings() use the same pair, so that both reach one file.
const QString Application = QStringLiteral("vemra");

// The settings file's keys.
const QString LanguageKey = QStringLiteral("language");
// QSettings treats the slash as a group separator, so the value is stored as zoom within the
// window group.
const QString ZoomKey = QStringLiteral("window/zoom");

// The settings file, also where no QApplication has been named (in tests).
QSettings settings() {
    // Names the store explicitly instead of relying on the application's names. Each call gives a
    // new object, and changes made on it are written when it is destroyed.
    return QSettings(Organisation, Application);
}

// The language uiText translates into. It starts as Japanese until the first setInterfaceLanguage.
Language current = Language::Japanese;

// Qt's texts are English unless a translation is installed.
QTranslator& qtTranslator() {
    // A static, because Qt holds the translator by its address for as long as it is installed.
    static QTranslator translator;
    return translator;
}

// Whatever languageFromCode makes of a given code; no code gives none.
std::optional<Language> fromCode(const std::optional<QString>& code) {
    if (!code) {
        return std::nullopt;
    }
    return languageFromCode(code->toStdString());
}

QString otherLanguageName(Language shown) {
    return shown == Language::Japanese ? QStringLiteral("English") : QStringLiteral("日本語");
}

} // namespace

// These names also serve any QSettings built without names, matching what settings() opens.
void identifyApplication() {
    QCoreApplication::setOrganizationName(Organisation);
    QCoreApplication::setApplicationName(Application);
}

Language interfaceLanguage() {
    return current;
}

void setInterfaceLanguage(Language language) {
    // The first call always loads Qt's translation, even for Japanese, the starting value. Later
    // calls with an unchanged language do nothing.
    static bool chosen = false;
    if (chosen && language == current) {
        return;
    }
    chosen = true;
    current = language;
    QTranslator& translator = qtTranslator();
    // Removed first, so that English leaves Qt's texts untranslated. Reinstalled only when
    // qtbase_ja loads.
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

// Example: requested "en" wins over a remembered "ja". With nothing requested and nothing
// remembered, the preferred languages decide.
Language chooseLanguage(const QStringList& uiLanguages, const std::optional<QString>& requested,
                        const std::optional<QString>& remembered) {
    if (const auto language = fromCode(requested)) {
        return *language;
    }
    if (const auto language = fromCode(remembered)) {
        return *language;
    }
    std::vector<std::string> preferred;
    for (const QString& tag : uiLanguages) {
        preferred.push_back(tag.toStdString());
    }
    return languageForPreferences(preferred);
}

// The core's tags, in the core's order, turned into the QStringList that chooseLanguage takes.
QStringList environmentLanguages() {
    QStringList languages;
    for (const std::string& tag : preferencesFromEnvironment()) {
        languages << QString::fromStdString(tag);
    }
    return languages;
}

void addLanguageMenu(MainWindow& window) {
    auto* action = new QAction(otherLanguageName(window.form().language()), &window);
    action->setObjectName(QStringLiteral("switchLanguage"));
    QObject::connect(action, &QAction::triggered, &window, &MainWindow::switchLanguage);
    // The label is relabelled on every switch, not only on the ones made through this entry.
    QObject::connect(&window, &MainWindow::languageChanged, action,
                     [action](Language shown) { action->setText(otherLanguageName(shown)); });
    // In the window's context menu, just before "about".
    QMenu* menu = window.menu()->menu();
    const QList<QAction*> entries = menu->actions();
    // Before the last entry; in an empty menu, a null position appends it.
    menu->insertAction(entries.isEmpty() ? nullptr : entries.constLast(), action);
}

std::optional<QString> rememberedLanguage() {
    const QVariant value = settings().value(LanguageKey);
    // Invalid means the key was never written. Any stored text is returned unchecked, and
    // chooseLanguage sorts it out.
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

void rememberLanguage(Language language) {
    QSettings stored = settings();
    const std::string_view code = languageCode(language);
    stored.setValue(LanguageKey,
                    QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
    // Writes to the file now rather than when stored goes out of scope.
    stored.sync();
}

std::optional<int> savedZoomPercent() {
    bool ok = false;
    // A missing or non-numeric value makes toInt clear ok. For example, "abc" gives none, as does
    // a number outside the minimum and maximum zoom.
    const int percent = settings().value(ZoomKey).toInt(&ok);
    if (!ok || percent < MinimumZoomPercent || percent > MaximumZoomPercent) {
        return std::nullopt;
    }
    return percent;
}

void saveZoomPercent(int percent) {
    // No range check here, because savedZoomPercent rejects values out of range when reading. The
    // temporary writes its change when it is destroyed.
    settings().setValue(ZoomKey, percent);
}

} // namespace vemra
