// The yardstick for start-up and repaint figures: a minimal Qt window of the
// same client size holding one Japanese label.
#pragma once

#include <QLabel>
#include <QWidget>

namespace vemra::bench {

class BaselineWindow : public QWidget {
public:
    BaselineWindow() {
        setFixedSize(971, 627);
        setWindowTitle(QStringLiteral("調節力"));
        auto* label = new QLabel(QStringLiteral("調節力"), this);
        label->move(40, 40);
    }
};

} // namespace vemra::bench
