// A horizontal scroll bar that reports one change per gesture: an arrow or
// trough click, a key, or a thumb drag when it is released.
#pragma once

#include <QScrollBar>
#include <QStyleOptionSlider>

namespace vemra {

class ModelScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ModelScrollBar(QWidget* parent);

    // The bar's state as the style draws it; also where its parts lie.
    QStyleOptionSlider styleOption() const;

    // Ends a press that is still held, so that no repeat follows while a
    // modal message is up.
    void abandonGesture();

protected:
    // The style's bar, and over it the focus mark while the bar has the focus,
    // so that the keyboard user sees which bar the keys will move.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace vemra
