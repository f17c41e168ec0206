// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_painter.h"

#include "fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <cmath>
#include <map>
#include <memory>

namespace vemra {

namespace {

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

// A one-pixel outline inside the box, as a bordered rectangle has on screen.
void drawInnerBorder(QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

// Diagonal lines both ways, anchored to the window so that neighbouring zones line up.
void drawCrossHatch(QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(QPen(colour, 1.0));
    const double first = std::floor((box.left() - box.bottom()) / HatchSpacing) * HatchSpacing;
    for (double c = first; c <= box.right() - box.top(); c += HatchSpacing) {
        // x - y = c
        painter.drawLine(QPointF(box.top() + c, box.top()),
                         QPointF(box.bottom() + c, box.bottom()));
    }
    const double firstSum = std::floor((box.left() + box.top()) / HatchSpacing) * HatchSpacing;
    for (double c = firstSum; c <= box.right() + box.bottom(); c += HatchSpacing) {
        // x + y = c
        painter.drawLine(QPointF(c - box.top(), box.top()),
                         QPointF(c - box.bottom(), box.bottom()));
    }
    painter.restore();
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
    painter.drawLine(QPointF(line.x1 / TwipsPerPixel, line.y1 / TwipsPerPixel),
                     QPointF(line.x2 / TwipsPerPixel, line.y2 / TwipsPerPixel));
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
