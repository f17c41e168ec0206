/*
 * Provides a widget that paints the form's scene, answers tooltip requests by hit-testing the
 * drawn elements in twips, and owns the accessibility interfaces of its drawn texts. The
 * destructor deletes those interfaces. refresh is meant to follow each change to the form: it
 * schedules a repaint and sends accessibility events for the labels that changed.
 */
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
    // paintScene fills the whole client area, so Qt does not need to clear the widget before each
    // paint.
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
        // The cursor position is converted from pixels to twips: for example, (10, 4) px becomes
        // (150, 60) twips.
        const QPointF twips = QPointF(help->pos()) * TwipsPerPixel;
        const Widget* widget = m_form.drawnTooltipAt(float(twips.x()), float(twips.y()));
        if (widget != nullptr) {
            QToolTip::showText(help->globalPos(), QString::fromStdString(widget->tooltip()), this,
                               toPixels(static_cast<const BoxWidget&>(*widget).rect()).toRect());
        } else {
            // With nothing under the cursor, any tip still shown is hidden; the event is still
            // reported as handled.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace vemra
