// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_menu.h"

#include "main_window.h"
#include "window_menu.h"

#include <QAction>
#include <QMenu>

namespace vemra {

namespace {

// The language not shown, named in its own script.
QString otherLanguageName(Language shown) {
    return shown == Language::Japanese ? QStringLiteral("English") : QStringLiteral("日本語");
}

} // namespace

void addLanguageMenu(MainWindow& window) {
    auto* action = new QAction(otherLanguageName(window.form().language()), &window);
    action->setObjectName(QStringLiteral("switchLanguage"));
    // The label follows every switch, including ones not made through this entry. The lambda's
    // context, action, ends the connection when the action is destroyed.
    QObject::connect(action, &QAction::triggered, &window, &MainWindow::switchLanguage);
    QObject::connect(&window, &MainWindow::languageChanged, action,
                     [action](Language shown) { action->setText(otherLanguageName(shown)); });
    // In the window's context menu, just before "about".
    QMenu* menu = window.menu()->menu();
    const QList<QAction*> entries = menu->actions();
    // Goes before the last entry. In an empty menu, a null position appends it.
    menu->insertAction(entries.isEmpty() ? nullptr : entries.constLast(), action);
}

} // namespace vemra
