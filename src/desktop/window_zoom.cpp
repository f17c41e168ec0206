// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zooming the main window for a projector: every pixel size of the window is
// the size in twips times the zoom over 15, every font's pixel size is
// multiplied by the zoom, and the canvas, the age table and the scroll bars
// draw their unzoomed picture scaled, so that lines and text stay sharp.

#include "age_table_frame.h"
#include "caption_button.h"
#include "command_line.h"
#include "fonts.h"
#include "main_window.h"
#include "model_scroll_bar.h"
#include "scene_painter.h"
#include "scene_view.h"

#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace vemra {

namespace {

int zoomedPixels(double twips, double zoom) {
    // A hair over, so that exact products are not lost to rounding below them.
    return int(std::floor(twips * zoom / TwipsPerPixel + 1e-9));
}

QRect zoomedRect(const Rect& twips, double zoom) {
    const QRectF pixels = toPixels(twips);
    return QRectF(pixels.topLeft() * zoom, pixels.size() * zoom).toRect();
}

} // namespace

void MainWindow::placeWindowedWidgets() {
    for (const auto& [view, model] : m_all) {
        view->setGeometry(zoomedRect(static_cast<BoxWidget*>(model)->rect(), m_zoom));
    }
}

QSize MainWindow::clientSizeAt(double zoom) {
    return {zoomedPixels(Form::ClientWidth, zoom), zoomedPixels(Form::ClientHeight, zoom)};
}

namespace {

// The largest zoom at which the window with that frame fits the available
// area of the screen.
int zoomFitting(const QScreen* screen, const QMargins& frame) {
    if (screen == nullptr) {
        return 100;
    }
    const QSize available = screen->availableGeometry().size();
    for (int percent = MaximumZoomPercent; percent > MinimumZoomPercent; --percent) {
        const QSize outer = MainWindow::clientSizeAt(percent / 100.0).grownBy(frame);
        if (outer.width() <= available.width() && outer.height() <= available.height()) {
            return percent;
        }
    }
    return MinimumZoomPercent;
}

} // namespace

int MainWindow::fittingZoomPercent() const {
    return zoomFitting(screen(), frameMargins());
}

void MainWindow::setRestoredZoom(int percent) {
    // Before the window manager has framed the window: a title bar and thin
    // borders, as most put around it.
    const QMargins frame = frameMargins().isNull() ? QMargins(4, 32, 4, 4) : frameMargins();
    m_restoredZoom = percent;
    setZoom(std::min(percent, zoomFitting(screen(), frame)) / 100.0);
}

void MainWindow::setZoom(double zoom) {
    if (zoom == m_zoom) {
        return;
    }
    const bool shown = isVisible();
    const QPoint centre = frameGeometry().center();
    m_zoom = zoom;

    const QSize client = clientSizeAt(zoom);
    setFixedSize(client);
    m_scene->setZoom(zoom);
    m_scene->setGeometry(QRect(QPoint(0, 0), client));
    placeWindowedWidgets();
    for (const auto& [view, model] : m_all) {
        if (auto* frame = qobject_cast<AgeTableFrame*>(view)) {
            frame->setZoom(zoom);
        }
    }
    for (const auto& [button, model] : m_buttons) {
        button->setFont(toQFont(static_cast<Button*>(model)->font, zoom));
    }
    for (const auto& [box, model] : m_textBoxes) {
        box->setFont(toQFont(static_cast<TextBox*>(model)->font, zoom));
        box->setCursorPosition(0); // a long readout shows its leading digits
    }
    placeNotice();
    for (const auto& binding : m_scrollBars) {
        binding.view->setZoom(zoom);
    }

    if (shown && screen() != nullptr) {
        // The frame keeps its centre, within the screen's free area as far as
        // it fits; the title bar stays within reach.
        const QRect available = screen()->availableGeometry();
        QRect outer(QPoint(0, 0), client.grownBy(frameMargins()));
        outer.moveCenter(centre);
        outer.moveRight(std::min(outer.right(), available.right()));
        outer.moveBottom(std::min(outer.bottom(), available.bottom()));
        outer.moveLeft(std::max(outer.left(), available.left()));
        outer.moveTop(std::max(outer.top(), available.top()));
        move(outer.topLeft());
    }
}

} // namespace vemra
