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

void SceneView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintScene(painter, m_form);
}

bool SceneView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPointF twips = QPointF(help->pos()) * TwipsPerPixel;
        const DisplayList scene = buildScene(m_form);
        const Primitive* shown = scene.tooltipAt(float(twips.x()), float(twips.y()));
        if (shown != nullptr) {
            const QString tip = QString::fromUtf8(shown->origin.tooltip.data(),
                                                  qsizetype(shown->origin.tooltip.size()));
            QToolTip::showText(help->globalPos(), tip, this, toPixels(*shown->hitBox()).toRect());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace vemra
