// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectacles_handlers.h"

#include "arithmetic/readout.h"
#include "model/inventory.h"

namespace vemra {

namespace {

// The lens captions end just left of their bars (the near power in
// Japanese: nearPowerLeft).
constexpr float DistancePowerOffset = 2040;
// The addition caption is set this many twips left of the near bar, in writeAddition.
constexpr float NearCaptionOffset = NearPowerOffset;

} // namespace

// Binds each pair to its own widgets: Command2, HScroll4 and Shape4 for distance; Command3,
// HScroll5 and Shape5 for near. Only the near pair shows the addition.
SpectaclesHandlers::SpectaclesHandlers(Form& form)
    : m_form(form)
    , m_distance{.button = form.Command2,
                 .lens = form.HScroll4,
                 .bar = form.Shape4,
                 .power = form.Label19,
                 .powerOffset = DistancePowerOffset,
                 .readout = form.Text9,
                 .readoutName = form.Label21,
                 .putOn = PutOnDistance,
                 .takeOff = TakeOffDistance,
                 .showsAddition = false}
    , m_near{.button = form.Command3,
             .lens = form.HScroll5,
             .bar = form.Shape5,
             .power = form.Label20,
             .powerOffset = NearCaptionOffset,
             .readout = form.Text10,
             .readoutName = form.Label22,
             .putOn = PutOnNear,
             .takeOff = TakeOffNear,
             .showsAddition = true} {}

void SpectaclesHandlers::Command2_Click() {
    putOnOrTakeOff(m_distance);
}

void SpectaclesHandlers::Command3_Click() {
    putOnOrTakeOff(m_near);
}

void SpectaclesHandlers::HScroll4_Change() {
    moveLens(m_distance);
}

void SpectaclesHandlers::HScroll5_Change() {
    moveLens(m_near);
}

// Whether the pair is worn is read from its bar's visibility, so that bar alone decides between
// taking off and putting on.
void SpectaclesHandlers::putOnOrTakeOff(const Pair& pair) {
    auto& f = m_form;
    if (pair.bar.visible()) {
        pair.lens.setVisible(false);
        pair.power.setVisible(false);
        if (pair.showsAddition) {
            f.Label23.setVisible(false);
        }
        pair.bar.setVisible(false);
        pair.readout.setVisible(false);
        pair.readoutName.setVisible(false);
        pair.button.setCaption(f.translated(pair.putOn));
        return;
    }
    // The bar takes the naked-eye bar's width before the power and readout are written, because
    // the readout uses that width. Its left end is not reset: it stays where the lens scroll bar
    // last put it.
    pair.bar.setVisible(true);
    pair.bar.setWidth(f.Shape1.width());
    pair.lens.setVisible(true);
    writePower(pair);
    if (pair.showsAddition) {
        // The distance bar counts for the addition even while it is hidden.
        writeAddition(true);
    }
    pair.readout.setVisible(true);
    pair.readoutName.setVisible(true);
    writeReadout(pair);
    pair.button.setCaption(f.translated(pair.takeOff));
}

void SpectaclesHandlers::moveLens(const Pair& pair) {
    auto& f = m_form;
    // The left end follows the lens scroll bar's vergence, measured from the Line4 origin.
    pair.bar.setLeft(DioptersToX(UnitsToDiopters(pair.lens.value()), f.Line4.x1()));
    writePower(pair);
    // The near pair shows the addition. The distance pair only rewrites it without making it
    // visible, since the addition also depends on the distance bar's position.
    if (pair.showsAddition) {
        writeAddition(true);
        writeReadout(pair);
    } else {
        writeReadout(pair);
        writeAddition(false);
    }
}

// The lens power, against the naked eye's bar, shown left of the pair's bar.
void SpectaclesHandlers::writePower(const Pair& pair) {
    auto& f = m_form;
    // The near power caption is placed by nearPowerLeft from the whole near bar and the language.
    // The distance caption sits a fixed offset left of its bar.
    if (&pair.power == &f.Label20) {
        f.Label20.setLeft(nearPowerLeft(f.Shape5.rect(), f.language()));
    } else {
        pair.power.setLeft(pair.bar.left() - pair.powerOffset);
    }
    pair.power.setVisible(true);
    // The power is how far the bar's left end stands from the naked-eye bar's left end.
    pair.power.setCaption(PowerCaption(LensPower(pair.bar.left(), f.Shape1.left()), f.language()));
}

// The near addition: the near lens against the distance lens, under the
// near power.
void SpectaclesHandlers::writeAddition(bool show) {
    auto& f = m_form;
    // The caption is always moved and rewritten. It is only ever made visible here, never hidden;
    // taking the near pair off hides it.
    f.Label23.setLeft(f.Shape5.left() - NearCaptionOffset);
    if (show) {
        f.Label23.setVisible(true);
    }
    f.Label23.setCaption(AddCaption(LensPower(f.Shape5.left(), f.Shape4.left()), f.language()));
}

void SpectaclesHandlers::writeReadout(const Pair& pair) {
    auto& f = m_form;
    // Reads the bar's span against the target line's x.
    pair.readout.setText(BarReadout(pair.bar.left(), pair.bar.width(), f.Line6.x1()));
}

} // namespace vemra
