// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up and repaint figures: a minimal Qt window of the
// same client size holding one Japanese label. Its title differs from
// vemra's so that the two windows are never mistaken for each other.
#pragma once

#include <QLabel>
#include <QWidget>

namespace vemra::bench {

class BaselineWindow : public QWidget {
public:
    BaselineWindow() {
        setFixedSize(971, 627);
        setWindowTitle(QStringLiteral("調節力Baseline"));
        auto* label = new QLabel(QStringLiteral("調節力"), this);
        label->move(40, 40);
    }
};

} // namespace vemra::bench
