// A push button whose caption wraps onto several lines when it is wider than
// the face, breaking at spaces, ideographic spaces included.
#pragma once

#include <QPushButton>

class QPainter;

namespace vemra {

class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // The caption centred in the area, wrapped at spaces when it is too wide.
    static void paintCaption(QPainter& painter, const QRect& area, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vemra
