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
                     toQtAlignment(text.align) | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdString(text.text));
}

QSvgRenderer& pictureRenderer(const std::string& resource) {
    static std::map<std::string, std::unique_ptr<QSvgRenderer>> renderers;
    auto& renderer = renderers[resource];
    if (!renderer) {
        renderer = std::make_unique<QSvgRenderer>(QString::fromStdString(resource));
        renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    return *renderer;
}

void paintPicture(QPainter& painter, const PictureItem& picture) {
    pictureRenderer(":/vemra/" + picture.resource).render(&painter, toPixels(picture.box));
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
