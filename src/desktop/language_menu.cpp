#include "language_menu.h"

#include "main_window.h"

#include <QAction>

namespace vemra {

namespace {

QString otherLanguageName(Language shown) {
    return shown == Language::Japanese ? QStringLiteral("English") : QStringLiteral("日本語");
}

} // namespace

void addLanguageMenu(MainWindow& window) {
    auto* action = new QAction(otherLanguageName(window.form().language()), &window);
    action->setObjectName(QStringLiteral("switchLanguage"));
    QObject::connect(action, &QAction::triggered, &window, &MainWindow::switchLanguage);
    QObject::connect(&window, &MainWindow::languageChanged, action,
                     [action](Language shown) { action->setText(otherLanguageName(shown)); });
    window.addAction(action);
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace vemra
