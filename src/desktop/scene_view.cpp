// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_view.h"

#include "scene_painter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace vemra {

// The form is held by reference, so it must outlive the view; the announcer is built from the same
// form.
SceneView::SceneView(const Form& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
    , m_announcer(form) {
    // With this attribute Qt does not erase the widget before each paint, so every paint must
    // cover the whole area; paintScene draws the window background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover shows the handle under the pointer. Touches are left to Qt,
    // which turns those the canvas does not take into mouse events.
    setMouseTracking(true);
    installSceneAccessibility();
}

SceneView::~SceneView() {
    // Each id in m_textIds names an accessible interface kept in Qt's registry; each is deleted
    // with the view.
    for (QAccessible::Id id : m_textIds) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

// update() only schedules a repaint, while the announcement is made at once, before the new
// picture is painted.
void SceneView::refresh() {
    update();
    m_announcer.announceChanges(this);
}

void SceneView::setZoom(double zoom) {
    m_zoom = zoom;
    update();
}

// The painter is scaled rather than an image, so the scene and the drag overlay are drawn sharp at
// any zoom. The overlay is painted last, over the scene, under the same scale.
void SceneView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (m_zoom != 1.0) {
        painter.scale(m_zoom, m_zoom);
    }
    paintScene(painter, m_form);
    DisplayList overlay;
    overlay.primitives = m_drag.overlay(m_form);
    if (!overlay.primitives.empty()) {
        paintDisplayList(painter, overlay);
    }
}

// Widget pixels are divided by the zoom and turned into twips. For example, at zoom 2 a point 30
// pixels from the left is 15 unzoomed pixels, so 15 × TwipsPerPixel twips.
QPointF SceneView::toTwips(QPointF position) const {
    return position * TwipsPerPixel / m_zoom;
}

void SceneView::mousePressEvent(QMouseEvent* event) {
    if (m_drag.active()) {
        // The release of the last drag never came (the grab was lost): it is
        // dropped, not applied.
        cancelDrag();
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The zone is 22 pixels either side at 100 %, and grows with the zoom
    // as the drawing does: in twips of the window it stays the same.
    const QPointF twips = toTwips(event->position());
    // begin() returns false when no handle lies within the reach of the point, and the press then
    // goes to QWidget. The reach is fixed in twips, so on screen it grows with the zoom.
    if (!m_drag.begin(m_form, float(twips.x()), float(twips.y()),
                      float(GrabReach * TwipsPerPixel))) {
        QWidget::mousePressEvent(event);
        return;
    }
    QToolTip::hideText();
    setCursor(Qt::SizeHorCursor);
    // The filter is installed on the whole application so that Escape reaches eventFilter although
    // the canvas never has the focus. It is removed on release and on cancel.
    qApp->installEventFilter(this);
    event->accept();
    update();
}

void SceneView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF twips = toTwips(event->position());
    // A move with the left button up during a drag means the release happened where the canvas did
    // not receive it, so the drag is cancelled.
    if (m_drag.active() && !event->buttons().testFlag(Qt::LeftButton)) {
        cancelDrag(); // released where the canvas could not see it
    }
    if (m_drag.active()) {
        m_drag.move(float(twips.x()));
        update();
        return;
    }
    // The overlay is taken before and after hover(), and a repaint is asked for only when the
    // number of overlay primitives changes.
    const std::vector<Primitive> before = m_drag.overlay(m_form);
    if (m_drag.hover(m_form, float(twips.x()), float(twips.y()),
                     float(GrabReach * TwipsPerPixel))) {
        setCursor(Qt::SizeHorCursor);
    } else {
        unsetCursor();
    }
    if (m_drag.overlay(m_form).size() != before.size()) {
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void SceneView::mouseReleaseEvent(QMouseEvent* event) {
    // The release records the last position and signals, but does not end the drag. It stays
    // active until releaseDrag() applies it.
    if (event->button() != Qt::LeftButton || !m_drag.active()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_drag.move(float(toTwips(event->position()).x()));
    qApp->removeEventFilter(this);
    event->accept();
    emit dragReleased();
}

void SceneView::releaseDrag() {
    m_drag.release();
    update();
}

void SceneView::cancelDrag() {
    m_drag.cancel();
    qApp->removeEventFilter(this);
    update();
}

// While a drag is held, leaving the widget keeps the cursor and the overlay, so the drag continues
// outside.
void SceneView::leaveEvent(QEvent* event) {
    if (!m_drag.active()) {
        m_drag.leave();
        unsetCursor();
        update();
    }
    QWidget::leaveEvent(event);
}

// Returning true consumes the Escape key, so no other object sees it; every other event passes on.
bool SceneView::eventFilter(QObject* watched, QEvent* event) {
    if (m_drag.active() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelDrag();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The tooltip rebuilds the scene from the form and converts the position as toTwips does. The hit
// box, in unzoomed pixels, is scaled by the zoom to give the area in which Qt keeps the tip shown.
bool SceneView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPointF twips = QPointF(help->pos()) * TwipsPerPixel / m_zoom;
        const DisplayList scene = buildScene(m_form);
        const Primitive* shown = scene.tooltipAt(float(twips.x()), float(twips.y()));
        if (shown != nullptr) {
            const QString tip = QString::fromUtf8(shown->origin.tooltip.data(),
                                                  qsizetype(shown->origin.tooltip.size()));
            const QRectF box = toPixels(*shown->hitBox());
            QToolTip::showText(help->globalPos(), tip, this,
                               QRectF(box.topLeft() * m_zoom, box.size() * m_zoom).toRect());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        // Returning true even when there is no tip keeps QWidget's own tooltip handling from
        // running.
        return true;
    }
    return QWidget::event(event);
}

} // namespace vemra
