// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A horizontal scroll bar that reports one change per gesture: an arrow or
// trough click, a key, a notch of the wheel, or a thumb drag when it is
// released.
#pragma once

#include <QScrollBar>
#include <QStyleOptionSlider>

namespace vemra {

// Wheel deltas gathered into steps: one step per notch of a wheel (120
// units), however the notch arrives. A touchpad or a high-resolution wheel
// sends a notch in many small deltas; they are added up and the rest is kept
// for the next event, until the movement turns the other way.
class WheelSteps {
public:
    static constexpr int UnitsPerStep = 120;
    // The whole steps that `units` completes, signed as the units are.
    int add(int units);

private:
    int m_sum = 0;
};

class ModelScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ModelScrollBar(QWidget* parent);

    // The bar's state as the style draws it; also where its parts lie.
    QStyleOptionSlider styleOption() const;

    // Ends a press that is still held, so that no repeat follows while a
    // modal message is up.
    void abandonGesture();

    // Zoomed, the bar keeps the layout of its unzoomed size: arrows, trough
    // and thumb are drawn scaled, and the mouse is read in the same scale.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    // The value as assistive technology says it, with its unit, distance and
    // side ("−1.00 D、眼後 100 cm"); a change is told to it.
    void setValueText(const QString& text);
    const QString& valueText() const { return m_valueText; }

protected:
    // At a zoom, the bar's parts are laid out in its unzoomed size.
    void initStyleOption(QStyleOptionSlider* option) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The style's bar, and over it the focus mark while the bar has the focus,
    // so that the keyboard user sees which bar the keys will move.
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // A mouse event at the position the unzoomed bar would have seen.
    QMouseEvent unzoomed(const QMouseEvent& event) const;

    double m_zoom = 1.0;
    QString m_valueText;
    WheelSteps m_wheel;
    QStyle::SubControl m_pressed = QStyle::SC_None; // while zoomed, the part held down
};

} // namespace vemra
