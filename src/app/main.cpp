#include "desktop/application_look.h"
#include "desktop/fonts.h"
#include "desktop/interface_language.h"
#include "desktop/language_choice.h"
#include "desktop/language_menu.h"
#include "desktop/main_window.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// While the connection to the display is made, Qt's own complaints are held
// back: if no display can be reached, one clear line says so instead of a
// crash with several lines of plugin diagnostics.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& /*context*/,
                           const QString& /*message*/) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "vemra: cannot open a window: %s\n",
                     display.isEmpty() ? "no display (DISPLAY is not set)"
                                       : ("cannot connect to display " + display).constData());
        std::_Exit(1);
    }
}

// The language given with --language ja|en or --language=ja|en, if any.
// Another value, or none after the option, ends the program with status 2.
std::optional<QString> requestedLanguage(const QStringList& arguments) {
    std::optional<QString> requested;
    const QString option = QStringLiteral("--language");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == option) {
            requested = i + 1 < arguments.size() ? arguments[++i] : QString();
        } else if (argument.startsWith(option + QLatin1Char('='))) {
            requested = argument.mid(option.size() + 1);
        }
    }
    if (requested && !vemra::languageFromCode(requested->toStdString())) {
        std::fprintf(stderr, "vemra: --language takes ja or en\n");
        std::exit(2);
    }
    return requested;
}

} // namespace

int main(int argc, char* argv[]) {
    const QtMessageHandler defaultHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);

    QApplication::setApplicationName(QStringLiteral("vemra"));
    const vemra::Language language = vemra::chooseLanguage(
        QLocale::system().uiLanguages(), requestedLanguage(QApplication::arguments()),
        vemra::rememberedLanguage());
    vemra::setInterfaceLanguage(language);
    QApplication::setApplicationDisplayName(vemra::uiText(vemra::Form::Caption));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ostrevia.Vemra"));
    vemra::applyApplicationLook();
    if (const QString notice = vemra::missingJapaneseFontNotice(); !notice.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(notice));
    }

    vemra::Form form(language);
    vemra::MainWindow window(form);
    vemra::addLanguageMenu(window);
    vemra::Interaction interaction(form, window, window, window);
    window.showCentred();
    // The program's own icon for its window, given once the window is up: the
    // first frame does not need it. Desktop shells take the themed icon through
    // the desktop file name; looking the theme up here as well would search
    // every icon theme folder at each start for the same picture.
    QTimer::singleShot(0, &window, [] {
        QIcon icon;
        for (const int size : {16, 32, 48, 64, 128}) {
            icon.addFile(QStringLiteral(":/vemra/icons/%1x%1/org.ostrevia.Vemra.png").arg(size));
        }
        QApplication::setWindowIcon(icon);
    });
    return QApplication::exec();
}
