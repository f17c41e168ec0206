// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_scroll_bar.h"

#include "window_image.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstdlib>

namespace vemra {

namespace {

// The mark of the focus: a frame in the highlight colour just inside the
// bar's edge, two pixels wide, over arrows, trough and thumb alike.
void paintFocusMark(QPainter& painter, const QRect& rect, const QColor& colour) {
    constexpr int Width = 2;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), Width), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - Width + 1, rect.width(), Width), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), Width, rect.height()), colour);
    painter.fillRect(QRect(rect.right() - Width + 1, rect.top(), Width, rect.height()), colour);
}

} // namespace

ModelScrollBar::ModelScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent) {
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

QStyleOptionSlider ModelScrollBar::styleOption() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return option;
}

void ModelScrollBar::abandonGesture() {
    setRepeatAction(SliderNoAction);
    if (isSliderDown()) {
        setSliderDown(false);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&release);
}

void ModelScrollBar::setValueText(const QString& text) {
    if (text == m_valueText) {
        return;
    }
    m_valueText = text;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void ModelScrollBar::setZoom(double zoom) {
    m_zoom = zoom;
    update();
}

void ModelScrollBar::initStyleOption(QStyleOptionSlider* option) const {
    QScrollBar::initStyleOption(option);
    if (m_zoom != 1.0) {
        option->rect = QRect(0, 0, qRound(width() / m_zoom), qRound(height() / m_zoom));
    }
}

QMouseEvent ModelScrollBar::unzoomed(const QMouseEvent& event) const {
    return QMouseEvent(event.type(), event.position() / m_zoom, event.scenePosition(),
                       event.globalPosition(), event.button(), event.buttons(), event.modifiers(),
                       event.pointingDevice());
}

void ModelScrollBar::mousePressEvent(QMouseEvent* event) {
    if (m_zoom == 1.0) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    QMouseEvent mapped = unzoomed(*event);
    const QStyleOptionSlider option = styleOption();
    m_pressed = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option,
                                               mapped.position().toPoint(), this);
    QScrollBar::mousePressEvent(&mapped);
    event->setAccepted(mapped.isAccepted());
}

void ModelScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_zoom == 1.0) {
        QScrollBar::mouseMoveEvent(event);
        return;
    }
    QMouseEvent mapped = unzoomed(*event);
    QScrollBar::mouseMoveEvent(&mapped);
    event->setAccepted(mapped.isAccepted());
}

void ModelScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = QStyle::SC_None;
    if (m_zoom == 1.0) {
        QScrollBar::mouseReleaseEvent(event);
        return;
    }
    QMouseEvent mapped = unzoomed(*event);
    QScrollBar::mouseReleaseEvent(&mapped);
    event->setAccepted(mapped.isAccepted());
    update();
}

void ModelScrollBar::paintEvent(QPaintEvent* event) {
    // A figure shows the bar at rest, without the focus mark.
    const bool atRest = PaintingAtRest::active();
    if (m_zoom == 1.0) {
        QScrollBar::paintEvent(event);
    } else {
        // The style's bar at the unzoomed size, drawn scaled; the part held
        // down is shown sunken, as the style does.
        QPainter painter(this);
        painter.scale(m_zoom, m_zoom);
        QStyleOptionSlider option = styleOption();
        option.subControls = QStyle::SC_All;
        option.activeSubControls = atRest ? QStyle::SC_None : m_pressed;
        if (option.activeSubControls != QStyle::SC_None) {
            option.state |= QStyle::State_Sunken;
        }
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    }
    if (hasFocus() && !atRest) {
        QPainter painter(this);
        painter.scale(m_zoom, m_zoom);
        paintFocusMark(painter, styleOption().rect,
                       palette().color(QPalette::Active, QPalette::Highlight));
    }
}

void ModelScrollBar::keyPressEvent(QKeyEvent* event) {
    // The arrow keys go the way of the arrow buttons (a horizontal QScrollBar
    // inverts them by default); the page keys already step by the large change.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        event->accept();
        return;
    default:
        QScrollBar::keyPressEvent(event);
    }
}

void ModelScrollBar::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QPoint delta = event->angleDelta();
    const int units = std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x();
    const int steps = m_wheel.add(units);
    if (steps != 0) {
        // Up or away moves the value down, like the left arrow; a whole
        // notch or more in one event is one change.
        setValue(value() - steps * singleStep());
    }
}

int WheelSteps::add(int units) {
    if (units == 0) {
        return 0;
    }
    if ((units > 0) != (m_sum > 0) && m_sum != 0) {
        m_sum = 0; // turned back: what was gathered the other way is dropped
    }
    m_sum += units;
    const int steps = m_sum / UnitsPerStep;
    m_sum -= steps * UnitsPerStep;
    return steps;
}

} // namespace vemra
