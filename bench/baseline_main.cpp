// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up and memory measured from outside: a minimal Qt
// window of the same client size with one Japanese label, started with the
// same application set-up as vemra (Fusion style, the same application font)
// and shown centred the same way. It links nothing but Qt Widgets.
#include "baseline_window.h"
#include "desktop/application_look.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vemra-baseline"));
    vemra::applyApplicationLook();

    vemra::bench::BaselineWindow window;
    if (QScreen* screen = window.screen()) {
        const QRect available = screen->availableGeometry();
        window.move(available.center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show();
    return QApplication::exec();
}
