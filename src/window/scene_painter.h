// Paints the drawn elements of the window: labels, bars, lines and pictures,
// back to front. The same routine serves the screen, images and the printer;
// the painter works in logical pixels, 15 twips each.
#pragma once

#include "form.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace vemra {

inline constexpr double TwipsPerPixel = 15.0;

inline QRectF toPixels(const Rect& rect, QPointF offset = {}) {
    return {rect.left / TwipsPerPixel + offset.x(), rect.top / TwipsPerPixel + offset.y(),
            rect.width / TwipsPerPixel, rect.height / TwipsPerPixel};
}

inline QColor toQColor(Rgb rgb) {
    return {rgb.r, rgb.g, rgb.b};
}

// The window background and every visible drawn element, back to front.
void paintScene(QPainter& painter, const Form& form);

// One label; offset (pixels) places labels that sit inside a frame.
void paintLabel(QPainter& painter, const Label& label, QPointF offset = {});

} // namespace vemra
