// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_image.h"

#include "age_table_frame.h"
#include "caption_button.h"
#include "main_window.h"
#include "model_scroll_bar.h"
#include "scene_painter.h"
#include "svg_writer.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace vemra {

namespace {

// A push button as the screen shows it at rest: a coloured face exactly as
// the button paints it; the system face as a rounded panel, a little lighter
// at the top, with a darker outline. Nobody is pressing it and the focus is
// not part of the picture.
void paintButton(QPainter& painter, const CaptionButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) / 2;
    const QColor text = button.palette().color(QPalette::ButtonText);
    painter.setFont(button.font());
    if (const auto& face = button.faceColour()) {
        CaptionButton::paintColoured(painter, button.rect(), button.text(),
                                     {*face, text, margin, false, false});
        return;
    }

    if (painter.device()->devType() == QInternal::Image) {
        // An image is pixels anyway: the style's own face, as on screen.
        option.text.clear();
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
        button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
        painter.setPen(text);
        CaptionButton::paintCaption(
            painter, button.rect().adjusted(margin, margin, -margin, -margin), button.text());
        return;
    }

    const QRectF panel(0.5, 0.5, button.width() - 1.0, button.height() - 1.0);
    const QColor colour = button.palette().color(QPalette::Button);
    QLinearGradient gradient(panel.topLeft(), panel.bottomLeft());
    gradient.setColorAt(0, colour.lighter(104));
    gradient.setColorAt(1, colour.darker(105));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(button.palette().color(QPalette::Window).darker(140), 1.0));
    painter.setBrush(gradient);
    painter.drawRoundedRect(panel, 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(text);
    CaptionButton::paintCaption(painter, button.rect().adjusted(margin, margin, -margin, -margin),
                                button.text());
}

void paintTextBox(QPainter& painter, const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    box.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &box);

    if (box.text().isEmpty()) {
        return;
    }
    // The text where the line edit puts it, cut off at the box's inner edge
    // (in SVG too, whose writer keeps no clip: the text stays whole, to be
    // searched and copied, and is shown cut).
    const QMargins margins = box.textMargins();
    const QRect contents = box.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                               .marginsRemoved(margins)
                               .adjusted(2, 1, -2, -1);
    painter.save();
    painter.setClipRect(contents, Qt::IntersectClip);
    clipNextInSvg(painter, contents);
    painter.setFont(box.font());
    painter.setPen(box.palette().color(QPalette::Text));
    painter.drawText(contents, Qt::AlignLeft | Qt::AlignVCenter, box.text());
    painter.restore();
}

// Hands what a style paints on to another painter, except that the small
// pixmaps of arrows become the triangles they show: a drawing stays all
// vectors. The arrows are drawn as the desktop's style draws them into its
// pixmaps: a triangle 8 pixels long and 4 wide (at most the rectangle's
// smaller side), centred, in the colour of the pixmap's most opaque pixel.
class VectorArrowEngine : public QPaintEngine {
public:
    explicit VectorArrowEngine(QPainter& target)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_target(target)
        , m_base(target.transform()) {}

    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen) {
            m_target.setPen(state.pen());
        }
        if (dirty & DirtyBrush) {
            m_target.setBrush(state.brush());
        }
        if (dirty & DirtyBrushOrigin) {
            m_target.setBrushOrigin(state.brushOrigin());
        }
        if (dirty & DirtyFont) {
            m_target.setFont(state.font());
        }
        if (dirty & DirtyTransform) {
            m_target.setTransform(state.transform() * m_base);
        }
        if (dirty & DirtyHints) {
            m_target.setRenderHints(state.renderHints());
        }
        if (dirty & DirtyOpacity) {
            m_target.setOpacity(state.opacity());
        }
    }

    void drawPath(const QPainterPath& path) override { m_target.drawPath(path); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        switch (mode) {
        case OddEvenMode:
            m_target.drawPolygon(points, count, Qt::OddEvenFill);
            break;
        case WindingMode:
            m_target.drawPolygon(points, count, Qt::WindingFill);
            break;
        case ConvexMode:
            m_target.drawConvexPolygon(points, count);
            break;
        case PolylineMode:
            m_target.drawPolyline(points, count);
            break;
        }
    }

    void drawTextItem(const QPointF& point, const QTextItem& text) override {
        m_target.setFont(text.font());
        m_target.drawText(point, text.text());
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
        const QImage image =
            pixmap.copy(source.toAlignedRect()).toImage().convertToFormat(QImage::Format_ARGB32);
        // The most opaque pixel gives the colour; the heavier half, the
        // direction the arrow points away from.
        QColor colour = Qt::transparent;
        long left = 0;
        long right = 0;
        long top = 0;
        long bottom = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                const int alpha = qAlpha(pixel);
                if (alpha > colour.alpha()) {
                    colour = QColor::fromRgba(pixel);
                }
                (2 * x < image.width() ? left : right) += alpha;
                (2 * y < image.height() ? top : bottom) += alpha;
            }
        }
        if (colour.alpha() == 0) {
            return;
        }
        const bool horizontal = std::abs(left - right) >= std::abs(top - bottom);
        const double length = std::min({8.0, rect.width(), rect.height()});
        const double width = std::floor(8.0 * length / 14.0);
        QRectF box(0, 0, horizontal ? width : length, horizontal ? length : width);
        box.moveTo(rect.left() + (rect.width() - box.width()) / 2.0,
                   rect.top() + (rect.height() - box.height()) / 2.0);
        QPolygonF triangle;
        if (horizontal && right > left) { // pointing left
            triangle << box.topRight() << box.bottomRight()
                     << QPointF(box.left(), box.center().y());
        } else if (horizontal) { // pointing right
            triangle << box.topLeft() << box.bottomLeft() << QPointF(box.right(), box.center().y());
        } else if (bottom > top) { // pointing up
            triangle << box.bottomLeft() << box.bottomRight()
                     << QPointF(box.center().x(), box.top());
        } else { // pointing down
            triangle << box.topLeft() << box.topRight() << QPointF(box.center().x(), box.bottom());
        }
        m_target.save();
        m_target.setPen(Qt::NoPen);
        m_target.setBrush(colour);
        m_target.setRenderHint(QPainter::Antialiasing, true);
        m_target.drawPolygon(triangle);
        m_target.restore();
    }

private:
    QPainter& m_target;
    QTransform m_base;
};

// A device of the target's size and resolution for VectorArrowEngine.
class VectorArrowDevice : public QPaintDevice {
public:
    explicit VectorArrowDevice(QPainter& target)
        : m_target(target)
        , m_engine(target) {}
    ~VectorArrowDevice() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        const QPaintDevice& target = *m_target.device();
        switch (metric) {
        case PdmWidth:
            return target.width();
        case PdmHeight:
            return target.height();
        case PdmWidthMM:
            return target.widthMM();
        case PdmHeightMM:
            return target.heightMM();
        case PdmNumColors:
            return target.colorCount();
        case PdmDepth:
            return target.depth();
        case PdmDpiX:
            return target.logicalDpiX();
        case PdmDpiY:
            return target.logicalDpiY();
        case PdmPhysicalDpiX:
            return target.physicalDpiX();
        case PdmPhysicalDpiY:
            return target.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QPainter& m_target;
    mutable VectorArrowEngine m_engine;
};

void paintScrollBar(QPainter& painter, const ModelScrollBar& bar) {
    painter.scale(bar.zoom(), bar.zoom()); // a zoomed bar lays itself out unzoomed
    QStyleOptionSlider option = bar.styleOption();
    // Printed at rest, as nobody is pressing it, and without the focus; all
    // its parts (the bar's own option names none: its painting adds them).
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    option.state &= ~QStyle::State_HasFocus;
    if (drawsPixels(painter)) {
        bar.style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        return;
    }
    painter.save();
    VectorArrowDevice device(painter);
    QPainter vectors(&device);
    bar.style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &vectors, &bar);
    vectors.end();
    painter.restore();
}

} // namespace

namespace {
int atRest = 0;
} // namespace

PaintingAtRest::PaintingAtRest() {
    ++atRest;
}

PaintingAtRest::~PaintingAtRest() {
    --atRest;
}

bool PaintingAtRest::active() {
    return atRest > 0;
}

void paintWindow(QPainter& painter, const MainWindow& window) {
    painter.save();
    painter.scale(window.zoom(), window.zoom());
    paintScene(painter, window.form());
    painter.restore();
    for (const auto& [view, model] : window.windowedWidgets()) {
        if (!model->visible()) {
            continue;
        }
        painter.save();
        painter.translate(view->pos());
        if (const auto* button = qobject_cast<const CaptionButton*>(view)) {
            paintButton(painter, *button);
        } else if (const auto* box = qobject_cast<const QLineEdit*>(view)) {
            paintTextBox(painter, *box);
        } else if (const auto* bar = qobject_cast<const ModelScrollBar*>(view)) {
            paintScrollBar(painter, *bar);
        } else if (const auto* frame = dynamic_cast<const Frame*>(model)) {
            painter.scale(window.zoom(), window.zoom());
            paintAgeTable(painter, *frame);
        }
        painter.restore();
    }
}

} // namespace vemra
