// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectacles_handlers.h"

#include "arithmetic/readout.h"

namespace vemra {

namespace {

// The lens captions end just left of their bars.
constexpr float DistancePowerOffset = 2040;
constexpr float NearCaptionOffset = 2300;

// Lens power: how far the bar through the lens stands from the naked-eye bar.
float powerBetween(const Shape& lensBar, const Shape& nakedEyeBar) {
    return (lensBar.left() - nakedEyeBar.left()) / 600.0f;
}

} // namespace

void SpectaclesHandlers::Command2_Click() {
    auto& f = m_form;
    if (f.Shape4.visible()) {
        f.HScroll4.setVisible(false);
        f.Label19.setVisible(false);
        f.Shape4.setVisible(false);
        f.Text9.setVisible(false);
        f.Label21.setVisible(false);
        f.Command2.setCaption(f.translated(PutOnDistance));
        return;
    }
    f.Shape4.setVisible(true);
    f.Shape4.setWidth(f.Shape1.width());
    f.HScroll4.setVisible(true);
    f.Label19.setLeft(f.Shape4.left() - DistancePowerOffset);
    f.Label19.setVisible(true);
    f.Label19.setCaption(PowerCaption(powerBetween(f.Shape4, f.Shape1), f.language()));
    f.Text9.setVisible(true);
    f.Label21.setVisible(true);
    f.Text9.setText(BarReadout(f.Shape4.left(), f.Shape4.width(), f.Line6.x1()));
    f.Command2.setCaption(f.translated(TakeOffDistance));
}

void SpectaclesHandlers::Command3_Click() {
    auto& f = m_form;
    if (f.Shape5.visible()) {
        f.HScroll5.setVisible(false);
        f.Label20.setVisible(false);
        f.Label23.setVisible(false);
        f.Shape5.setVisible(false);
        f.Text10.setVisible(false);
        f.Label22.setVisible(false);
        f.Command3.setCaption(f.translated(PutOnNear));
        return;
    }
    f.Shape5.setVisible(true);
    f.Shape5.setWidth(f.Shape1.width());
    f.HScroll5.setVisible(true);
    f.Label20.setLeft(f.Shape5.left() - NearCaptionOffset);
    f.Label20.setVisible(true);
    f.Label20.setCaption(PowerCaption(powerBetween(f.Shape5, f.Shape1), f.language()));
    // The distance bar counts for the addition even while it is hidden.
    f.Label23.setLeft(f.Shape5.left() - NearCaptionOffset);
    f.Label23.setVisible(true);
    f.Label23.setCaption(AddCaption(powerBetween(f.Shape5, f.Shape4), f.language()));
    f.Text10.setVisible(true);
    f.Label22.setVisible(true);
    f.Text10.setText(BarReadout(f.Shape5.left(), f.Shape5.width(), f.Line6.x1()));
    f.Command3.setCaption(f.translated(TakeOffNear));
}

void SpectaclesHandlers::HScroll4_Change() {
    auto& f = m_form;
    f.Shape4.setLeft(DioptersToX(UnitsToDiopters(f.HScroll4.value()), f.Line4.x1()));
    f.Label19.setLeft(f.Shape4.left() - DistancePowerOffset);
    f.Label19.setVisible(true);
    f.Label19.setCaption(PowerCaption(powerBetween(f.Shape4, f.Shape1), f.language()));
    f.Text9.setText(BarReadout(f.Shape4.left(), f.Shape4.width(), f.Line6.x1()));
    f.Label23.setLeft(f.Shape5.left() - NearCaptionOffset);
    f.Label23.setCaption(AddCaption(powerBetween(f.Shape5, f.Shape4), f.language()));
}

void SpectaclesHandlers::HScroll5_Change() {
    auto& f = m_form;
    f.Shape5.setLeft(DioptersToX(UnitsToDiopters(f.HScroll5.value()), f.Line4.x1()));
    f.Label20.setLeft(f.Shape5.left() - NearCaptionOffset);
    f.Label20.setVisible(true);
    f.Label20.setCaption(PowerCaption(powerBetween(f.Shape5, f.Shape1), f.language()));
    f.Label23.setLeft(f.Shape5.left() - NearCaptionOffset);
    f.Label23.setVisible(true);
    f.Label23.setCaption(AddCaption(powerBetween(f.Shape5, f.Shape4), f.language()));
    f.Text10.setText(BarReadout(f.Shape5.left(), f.Shape5.width(), f.Line6.x1()));
}

} // namespace vemra
