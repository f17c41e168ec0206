// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing with the standard print dialog: printer, paper and copies chosen
// by the user, landscape preselected; the window is painted onto the page by
// the same routine as the screen image, scaled to fit and centred.

#include "main_window.h"
#include "window_image.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace vemra {

void MainWindow::printWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double scale = std::min(page.width() / width(), page.height() / height());
    painter.translate((page.width() - width() * scale) / 2, (page.height() - height() * scale) / 2);
    painter.scale(scale, scale);
    paintWindow(painter, *this);
    painter.end();
}

} // namespace vemra
