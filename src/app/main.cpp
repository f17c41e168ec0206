#include "interaction/interaction.h"
#include "window/fonts.h"
#include "window/form.h"
#include "window/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vemra"));
    QApplication::setApplicationDisplayName(QStringLiteral("調節力Vemra"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(vemra::toQFont({vemra::FontFace::Dialog, 9.0, false, false}));

    vemra::Form form;
    vemra::MainWindow window(form);
    vemra::Interaction interaction(form, window, window, window);
    window.showCentred();
    return QApplication::exec();
}
