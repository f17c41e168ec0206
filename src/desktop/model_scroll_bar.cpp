#include "model_scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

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

void ModelScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        paintFocusMark(painter, rect(), palette().color(QPalette::Active, QPalette::Highlight));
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
    // One notch is one small step, like a click on an arrow.
    const QPoint delta = event->angleDelta();
    const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
    if (notches != 0) {
        triggerAction(notches > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
    }
    event->accept();
}

} // namespace vemra
