/*
 * Paints a Form's drawn widgets onto any QPainter in pixel units, converting from twips.
 * paintScene fills the client area with the form's background, then walks drawOrder from back to
 * front. It skips hidden widgets and sends labels, shapes, lines and pictures to their own
 * painters; other kinds are left to draw themselves. Pictures are SVG resources, stretched to
 * their boxes through renderers cached per resource for the life of the process.
 */
#include "scene_painter.h"

#include "fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>
#include <map>
#include <memory>

namespace vemra {

namespace {

constexpr double HatchSpacing = 8.0; // pixels between the lines of a cross-hatch

// Left and any value not listed fall through to left alignment.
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
    // With antialiasing off, a 1-px rectangle covers width+1 by height+1 pixels, so shrinking by
    // one keeps the outline inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

// Diagonal lines both ways, anchored to the window so that neighbouring zones line up.
void drawCrossHatch(QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.save();
    // Every diagonal is drawn across the box's full height; the clip trims it to the box.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(QPen(colour, 1.0));
    // These are the lines x − y = c, with c running over multiples of 8 that can cross the box.
    // For a box with left 10, top 20, right 50 and bottom 60, c runs from floor(−50/8)·8 = −56 up
    // to 30. Using multiples of the spacing makes adjacent boxes continue the same lines.
    const double first = std::floor((box.left() - box.bottom()) / HatchSpacing) * HatchSpacing;
    for (double c = first; c <= box.right() - box.top(); c += HatchSpacing) {
        // x - y = c
        painter.drawLine(QPointF(box.top() + c, box.top()),
                         QPointF(box.bottom() + c, box.bottom()));
    }
    // These are the lines x + y = c. For the same box, c runs from floor(30/8)·8 = 24 to 110, in
    // steps of 8.
    const double firstSum = std::floor((box.left() + box.top()) / HatchSpacing) * HatchSpacing;
    for (double c = firstSum; c <= box.right() + box.bottom(); c += HatchSpacing) {
        // x + y = c
        painter.drawLine(QPointF(c - box.top(), box.top()),
                         QPointF(c - box.bottom(), box.bottom()));
    }
    painter.restore();
}

void paintShape(QPainter& painter, const Shape& shape) {
    const QRectF box = toPixels(shape.rect());
    // Background fills the back colour only, Solid fills the fill colour, and CrossHatch draws
    // fill-coloured hatching over the back colour.
    switch (shape.fillStyle) {
    case FillStyle::Background:
        painter.fillRect(box, toQColor(shape.backColor));
        break;
    case FillStyle::Solid:
        painter.fillRect(box, toQColor(shape.fillColor));
        break;
    case FillStyle::CrossHatch:
        painter.fillRect(box, toQColor(shape.backColor));
        drawCrossHatch(painter, box, toQColor(shape.fillColor));
        break;
    }
    // The border is drawn for every fill style, in the shape's border colour.
    drawInnerBorder(painter, box, toQColor(shape.borderColor));
}

void paintLine(QPainter& painter, const Line& line) {
    // FlatCap makes the line end exactly at its endpoints; the pen width is already in pixels and
    // needs no conversion.
    QPen pen(toQColor(line.color), line.widthPx, line.dotted ? Qt::DotLine : Qt::SolidLine,
             Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(line.x1() / TwipsPerPixel, line.y1 / TwipsPerPixel),
                     QPointF(line.x2() / TwipsPerPixel, line.y2 / TwipsPerPixel));
}

QSvgRenderer& pictureRenderer(const std::string& resource) {
    // Renderers are created on first use of a resource and kept until the program exits, so each
    // SVG file is parsed once.
    static std::map<std::string, std::unique_ptr<QSvgRenderer>> renderers;
    auto& renderer = renderers[resource];
    if (!renderer) {
        renderer = std::make_unique<QSvgRenderer>(QString::fromStdString(resource));
        // Ignoring the aspect ratio makes the picture fill its box exactly, even when the
        // proportions differ.
        renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    return *renderer;
}

void paintPicture(QPainter& painter, const Picture& picture) {
    pictureRenderer(picture.resource).render(&painter, toPixels(picture.rect()));
}

} // namespace

void paintLabel(QPainter& painter, const Label& label, QPointF offset) {
    const QRectF box = toPixels(label.rect(), offset);
    // A label without a back colour is transparent, leaving whatever was painted beneath it.
    if (label.backColor) {
        painter.fillRect(box, toQColor(*label.backColor));
    }
    painter.setFont(toQFont(label.font));
    painter.setPen(toQColor(label.foreColor));
    // Text is top-aligned and not clipped, so a caption longer than its box spills past the box
    // instead of being cut off.
    painter.drawText(box, toQtAlignment(label.align) | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdString(label.caption()));
    if (label.border) {
        drawInnerBorder(painter, box, Qt::black);
    }
}

void paintScene(QPainter& painter, const Form& form) {
    // save and restore leave the caller's painter state, including its render hints, unchanged.
    painter.save();
    // Antialiasing is off so that 1-px lines, borders and hatching stay crisp on whole pixels,
    // while text and scaled images are still smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(
        QRectF(0, 0, Form::ClientWidth / TwipsPerPixel, Form::ClientHeight / TwipsPerPixel),
        toQColor(Form::BackColor));
    for (const Widget* widget : form.drawOrder()) {
        if (!widget->visible()) {
            continue;
        }
        switch (widget->kind()) {
        case WidgetKind::Label:
            paintLabel(painter, static_cast<const Label&>(*widget));
            break;
        case WidgetKind::Shape:
            paintShape(painter, static_cast<const Shape&>(*widget));
            break;
        case WidgetKind::Line:
            paintLine(painter, static_cast<const Line&>(*widget));
            break;
        case WidgetKind::Picture:
            paintPicture(painter, static_cast<const Picture&>(*widget));
            break;
        default:
            break; // windowed widgets paint themselves
        }
    }
    painter.restore();
}

} // namespace vemra
