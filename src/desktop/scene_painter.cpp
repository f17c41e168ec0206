// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_painter.h"

#include "fonts.h"
#include "svg_writer.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <cmath>
#include <map>
#include <memory>

namespace vemra {

namespace {

// A one-pixel pen for lines that stand for whole pixels: an SVG drawing
// keeps their edges crisp (svg_writer.h).
QPen crispPen(const QColor& colour) {
    QPen pen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(CrispEdgesMiterLimit);
    return pen;
}

Qt::Alignment toQtAlignment(Align align) {
    switch (align) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A one-pixel outline inside the box, as a bordered rectangle has on screen;
// in a drawing along the centres of the pixels it covers there.
void drawInnerBorder(QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const double centre = pixelCentre(painter);
    painter.drawRect(box.adjusted(centre, centre, centre - 1, centre - 1));
}

// Diagonal lines both ways, anchored to the window so that neighbouring zones
// line up. Each line is cut at the box here, not by a clip, which not every
// drawing format keeps: it lights one pixel per row, from the box's edge to
// its edge. On pixels a line runs through the pixels' top-left corners (Qt
// lights the pixel right of and below a point); in a drawing it runs through
// their centres, with crisp edges, so that shown at its size it lights the
// same pixels.
void drawCrossHatch(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QRect pixels = box.toRect();
    const int left = pixels.left();
    const int right = pixels.right(); // the last column inside
    const int top = pixels.top();
    const int bottom = pixels.bottom(); // the last row inside
    const double centre = pixelCentre(painter);
    const auto pixel = [centre](int x, int y) {
        return QPointF(x + centre, y + centre);
    };
    painter.setPen(crispPen(colour));
    const int spacing = int(HatchSpacing);
    const auto firstLine = [spacing](int c) {
        return int(std::floor(double(c) / spacing)) * spacing;
    };
    for (int c = firstLine(left - bottom); c <= right - top; c += spacing) {
        // x - y = c
        const int first = std::max(top, left - c);
        const int last = std::min(bottom, right - c);
        if (first <= last) {
            painter.drawLine(pixel(first + c, first), pixel(last + c, last));
        }
    }
    for (int c = firstLine(left + top); c <= right + bottom; c += spacing) {
        // x + y = c
        const int first = std::max(top, c - right);
        const int last = std::min(bottom, c - left);
        if (first <= last) {
            painter.drawLine(pixel(c - first, first), pixel(c - last, last));
        }
    }
}

void paintRect(QPainter& painter, const RectItem& rect) {
    const QRectF box = toPixels(rect.box);
    if (rect.fill) {
        painter.fillRect(box, toQColor(*rect.fill));
    }
    if (rect.hatch) {
        drawCrossHatch(painter, box, toQColor(*rect.hatch));
    }
    if (rect.border) {
        drawInnerBorder(painter, box, toQColor(*rect.border));
    }
}

void paintLine(QPainter& painter, const LineItem& line) {
    QPen pen(toQColor(line.color), line.widthPx, line.dotted ? Qt::DotLine : Qt::SolidLine,
             Qt::FlatCap);
    painter.setPen(pen);
    QPointF from(line.x1 / TwipsPerPixel, line.y1 / TwipsPerPixel);
    QPointF to(line.x2 / TwipsPerPixel, line.y2 / TwipsPerPixel);
    // On pixels a line of odd width covers the pixels right of (below) its
    // coordinate; a drawing puts it over the same pixels.
    if (!drawsPixels(painter) && int(line.widthPx) % 2 == 1) {
        const QPointF across = from.x() == to.x() ? QPointF(0.5, 0) : QPointF(0, 0.5);
        from += across;
        to += across;
    }
    painter.drawLine(from, to);
}

void paintText(QPainter& painter, const TextItem& text) {
    painter.setFont(toQFont(text.font));
    painter.setPen(toQColor(text.color));
    painter.drawText(toPixels(text.box),
                     toQtAlignment(text.align) | (text.middle ? Qt::AlignVCenter : Qt::AlignTop) |
                         Qt::TextDontClip,
                     QString::fromStdString(text.text));
}

// The program's pictures, recorded as painter commands at build time from
// their SVG files ("eye.svg" is kept as ":/vemra/eye.qpic").
const QPicture& recordedPicture(const std::string& resource) {
    static std::map<std::string, QPicture> pictures;
    const auto found = pictures.find(resource);
    if (found != pictures.end()) {
        return found->second;
    }
    QString name = QString::fromStdString(resource);
    if (name.endsWith(QLatin1String(".svg"))) {
        name = name.chopped(4) + QLatin1String(".qpic");
    }
    QPicture& picture = pictures[resource];
    picture.load(QStringLiteral(":/vemra/") + name);
    return picture;
}

void paintPicture(QPainter& painter, const PictureItem& item) {
    const QPicture& picture = recordedPicture(item.resource);
    const QRect bounds = picture.boundingRect();
    if (bounds.isEmpty()) {
        return;
    }
    // Stretched into its box, as the picture's own aspect ratio is not kept.
    // A picture plays back scaled by the device's resolution over its own
    // (a printer's 1200 dpi against 96); that is undone here, as the painter
    // already maps the window's pixels onto the device.
    const QRectF box = toPixels(item.box);
    const QPaintDevice& device = *painter.device();
    const double dpiX = double(picture.logicalDpiX()) / device.logicalDpiX();
    const double dpiY = double(picture.logicalDpiY()) / device.logicalDpiY();
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / bounds.width() * dpiX, box.height() / bounds.height() * dpiY);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

// Visitor that draws one primitive.
struct PrimitivePainter {
    QPainter& painter;
    void operator()(const RectItem& rect) const { paintRect(painter, rect); }
    void operator()(const LineItem& line) const { paintLine(painter, line); }
    void operator()(const TextItem& text) const { paintText(painter, text); }
    void operator()(const PictureItem& picture) const { paintPicture(painter, picture); }
};

} // namespace

bool drawsPixels(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine != nullptr &&
           (engine->type() == QPaintEngine::Raster || engine->type() == QPaintEngine::OpenGL2);
}

double pixelCentre(QPainter& painter) {
    return drawsPixels(painter) ? 0.0 : 0.5;
}

void paintDisplayList(QPainter& painter, const DisplayList& scene) {
    const PrimitivePainter draw{painter};
    for (const Primitive& primitive : scene.primitives) {
        std::visit(draw, primitive.item);
    }
}

void paintScene(QPainter& painter, const Form& form) {
    const DisplayList scene = buildScene(form);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(QRectF(0, 0, scene.width / TwipsPerPixel, scene.height / TwipsPerPixel),
                     toQColor(scene.background));
    paintDisplayList(painter, scene);
    painter.restore();
}

} // namespace vemra
