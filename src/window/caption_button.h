// A push button whose caption wraps onto several lines when it is wider than
// the face, breaking at spaces, ideographic spaces included.
#pragma once

#include <QPushButton>

namespace vemra {

class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vemra
