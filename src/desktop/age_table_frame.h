// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The age table: a captioned frame holding the typical amplitude of
// accommodation for each age, the user's guide when setting the amplitude.
#pragma once

#include "model/widgets.h"

#include <QWidget>

class QPainter;

namespace vemra {

class AgeTableFrame : public QWidget {
    Q_OBJECT
public:
    AgeTableFrame(const Frame& frame, QWidget* parent);
    // Takes the tooltip and the table's reading from the model again.
    void refreshTexts();

    // The table is drawn scaled by the zoom, sharp at any size.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Frame& m_frame;
    double m_zoom = 1.0;
};

// Paints the frame with its labels, its top-left corner at the painter's origin.
void paintAgeTable(QPainter& painter, const Frame& frame);

} // namespace vemra
