// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a drawing as SVG through Qt SVG's generator.
#pragma once

#include <QPaintEngine>
#include <QPainter>
#include <QSize>
#include <QString>

class QIODevice;
class QPainter;

namespace vemra {

// A pen with this miter limit marks lines that stand for whole pixels, drawn
// aliased on screen (a hatch's diagonals): the SVG document asks for crisp
// edges on them, so that a renderer lights the same pixels rather than
// smearing each line over its neighbours. Lines of two points have no joins,
// so the limit changes nothing else.
inline constexpr double CrispEdgesMiterLimit = 1.0;

// A rectangle drawn with a pen of this miter limit is no drawing but the
// clip of what follows it with the next pen or font: the SVG document cuts
// that at the rectangle, as Qt's generator does not write clips.
inline constexpr double ClipMarkerMiterLimit = 1.5;

// In an SVG drawing, cuts what is drawn next, with its own pen or font, at
// `box`; elsewhere (where the painter's clip is kept) nothing. Something
// must be drawn next.
inline void clipNextInSvg(QPainter& painter, const QRectF& box) {
    if (painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::SVG) {
        return;
    }
    QPen marker(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    marker.setMiterLimit(ClipMarkerMiterLimit);
    painter.save();
    painter.setPen(marker);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.restore();
}

// Paints `paint(painter, context)` onto an SVG document of `size` pixels
// and writes it whole to `device`: its size in pixels, every font family
// followed by a generic one, crisp edges where asked for. False if the
// generator could not paint or the device did not take every byte.
using SvgPaintFunction = void (*)(QPainter& painter, const void* context);
using SvgWriteFunction = bool (*)(QIODevice* device, QSize size, const QString& title,
                                  SvgPaintFunction paint, const void* context);

} // namespace vemra
