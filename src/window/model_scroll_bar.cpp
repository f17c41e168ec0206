/*
 * Provides a horizontal scroll bar that takes keyboard focus, turns wheel notches into single
 * steps, and can drop a press or drag still under way.
 */
#include "model_scroll_bar.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace vemra {

ModelScrollBar::ModelScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent) {
    // With tracking off, a drag emits valueChanged only when the slider is released, not at every
    // position passed.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ModelScrollBar::abandonGesture() {
    setRepeatAction(SliderNoAction);
    if (isSliderDown()) {
        setSliderDown(false);
    }
    // The synthetic release, at a point off the bar, lets QScrollBar's own release handling end
    // whatever press it was still tracking.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mouseReleaseEvent(&release);
}

void ModelScrollBar::wheelEvent(QWheelEvent* event) {
    // One notch is one small step, like a click on an arrow.
    const QPoint delta = event->angleDelta();
    // A standard notch is 120 eighths of a degree, and the vertical delta wins when both are set.
    // Smaller touchpad deltas divide to zero and are ignored. A delta of −240 gives −2, which
    // still makes only one SingleStepAdd.
    const int notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
    if (notches != 0) {
        triggerAction(notches > 0 ? SliderSingleStepSub : SliderSingleStepAdd);
    }
    event->accept();
}

} // namespace vemra
