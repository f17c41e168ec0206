// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_view.h"

#include "scene_painter.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace vemra {

SceneView::SceneView(const Form& form, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
    , m_announcer(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    installSceneAccessibility();
}

SceneView::~SceneView() {
    for (QAccessible::Id id : m_textIds) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

void SceneView::refresh() {
    update();
    m_announcer.announceChanges(this);
}

void SceneView::setZoom(double zoom) {
    m_zoom = zoom;
    update();
}

void SceneView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (m_zoom != 1.0) {
        painter.scale(m_zoom, m_zoom);
    }
    paintScene(painter, m_form);
}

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
        return true;
    }
    return QWidget::event(event);
}

} // namespace vemra
