#include "desktop/application_look.h"
#include "desktop/fonts.h"
#include "desktop/main_window.h"
#include "interaction/interaction.h"
#include "model/form.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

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

} // namespace

int main(int argc, char* argv[]) {
    const QtMessageHandler defaultHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(defaultHandler);

    QApplication::setApplicationName(QStringLiteral("vemra"));
    QApplication::setApplicationDisplayName(QStringLiteral("調節力Vemra"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ostrevia.Vemra"));
    vemra::applyApplicationLook();
    if (const QString notice = vemra::missingJapaneseFontNotice(); !notice.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(notice));
    }

    vemra::Form form;
    vemra::MainWindow window(form);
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
