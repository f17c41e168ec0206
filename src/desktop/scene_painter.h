// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the core's display list with QPainter. The same routine serves the
// screen, images and the printer; the painter works in logical pixels of the
// window at its designed size (TwipsPerPixel twips each, from the core's look).
#pragma once

#include "model/form.h"
#include "scene/display_list.h"
#include "scene/look.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace vemra {

inline QRectF toPixels(const Rect& rect, QPointF offset = {}) {
    return {rect.left / TwipsPerPixel + offset.x(), rect.top / TwipsPerPixel + offset.y(),
            rect.width / TwipsPerPixel, rect.height / TwipsPerPixel};
}

inline QColor toQColor(Rgb rgb) {
    return {rgb.r, rgb.g, rgb.b};
}

// Whether the painter makes pixels (the screen, an image) rather than a
// drawing (SVG, PDF, a printer).
bool drawsPixels(QPainter& painter);

// Where a one-pixel line lies across the pixel it covers: on pixels Qt
// lights the pixel right of and below a coordinate (0); a drawing puts the
// line over the same pixel when it runs through its centre (0.5).
double pixelCentre(QPainter& painter);

// The primitives of a display list, back to front (not its background).
void paintDisplayList(QPainter& painter, const DisplayList& scene);

// The window background and every visible drawn element, back to front.
void paintScene(QPainter& painter, const Form& form);

} // namespace vemra
