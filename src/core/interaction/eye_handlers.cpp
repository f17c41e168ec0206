// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "eye_handlers.h"

#include "arithmetic/readout.h"

namespace vemra {

namespace {

constexpr float NakedEyeCaptionOffset = 960;

// Why a far point or amplitude stopped short: 100 / 17.5 = 5.71 cm.
constexpr std::string_view NearLimitNotice =
    N_("近点が眼前 5.7 cm（+17.50 D）より近くなるため、ここで止めました");

} // namespace

EyeHandlers::EyeHandlers(Form& form, MessagePort& messages)
    : m_form(form)
    , m_messages(messages)
    , m_farDisplay{form.Text1, form.Label15, form.Label16, form.Label17}
    , m_nearDisplay{form.Text2, form.Label7, form.Label8, form.Label18} {}

bool EyeHandlers::stopAtNearLimit(ScrollBar& moved, const ScrollBar& other) {
    auto& f = m_form;
    if (AddUnits(moved.value(), other.value()) <= f.HScroll2.max) {
        return false;
    }
    // Nested: the change handler runs again with the value that fits and
    // shows everything for it.
    moved.setValue(f.HScroll2.max - other.value());
    f.giveNotice(f.translated(NearLimitNotice));
    return true;
}

void EyeHandlers::drawNakedEyeBar(double farPoint, double nearPoint) {
    auto& f = m_form;
    const float origin = f.Line4.x1();
    const float farX = DioptersToX(farPoint, origin);
    f.Shape1.setLeft(farX);
    f.Shape1.setWidth((DioptersToX(nearPoint, origin) - farX) + BarExtraWidth);
    f.Shape4.setWidth(f.Shape1.width());
    f.Shape5.setWidth(f.Shape1.width());
}

void EyeHandlers::HScroll1_Change() {
    auto& f = m_form;
    if (stopAtNearLimit(f.HScroll1, f.HScroll6)) {
        return;
    }

    const float origin = f.Line4.x1();
    const double farPoint = UnitsToDiopters(f.HScroll1.value());
    const ScrollUnits nearUnits = AddUnits(f.HScroll1.value(), f.HScroll6.value());
    const double nearPoint = UnitsToDiopters(nearUnits);
    const float farX = DioptersToX(farPoint, origin);
    const float nearX = DioptersToX(nearPoint, origin);

    f.Shape1.setVisible(true);
    f.Shape1.setLeft(farX);
    f.Shape1.setWidth((nearX - farX) + BarExtraWidth);

    f.Label14.setVisible(true);
    f.Label14.setLeft(f.Shape1.left() - NakedEyeCaptionOffset);

    f.Text1.setVisible(true);
    m_farDisplay.show(farPoint);
    f.Text3.setVisible(true);

    f.HScroll2.setValue(nearUnits);
    // The near-point display whole, with its side, and the amplitude: when the
    // near-point bar already held the new near point, nothing above has
    // written them for this eye.
    f.Text2.setVisible(true);
    m_nearDisplay.show(nearPoint);
    f.Text3.setText(Fixed2(AmplitudeUnitsToDiopters(f.HScroll6.value())));

    // Lens powers and the addition against the new naked-eye bar; the
    // spectacle bars stay where their own scroll bars put them.
    f.Label19.setCaption(PowerCaption(LensPower(f.Shape4.left(), f.Shape1.left()), f.language()));
    f.Label20.setCaption(PowerCaption(LensPower(f.Shape5.left(), f.Shape1.left()), f.language()));
    f.Label23.setCaption(AddCaption(LensPower(f.Shape5.left(), f.Shape4.left()), f.language()));

    const double target = UnitsToDiopters(f.HScroll3.value());
    f.Text4.setText(RangeReadout(farPoint, nearPoint, target));
    f.Text9.setText(BarReadout(f.Shape4.left(), f.Shape4.width(), f.Line6.x1()));
    f.Text10.setText(BarReadout(f.Shape5.left(), f.Shape5.width(), f.Line6.x1()));
}

void EyeHandlers::HScroll6_Change() {
    auto& f = m_form;
    if (stopAtNearLimit(f.HScroll6, f.HScroll1)) {
        return;
    }

    f.Text3.setVisible(true);
    f.Text3.setText(Fixed2(AmplitudeUnitsToDiopters(f.HScroll6.value())));

    f.HScroll2.setValue(AddUnits(f.HScroll1.value(), f.HScroll6.value()));

    const double nearPoint = UnitsToDiopters(f.HScroll2.value());
    drawNakedEyeBar(UnitsToDiopters(f.HScroll1.value()), nearPoint);
    m_nearDisplay.show(nearPoint);
}

void EyeHandlers::HScroll2_Change() {
    auto& f = m_form;
    // Redraw from the amplitude as it stood before this change.
    const double nearPoint = UnitsToDiopters(AddUnits(f.HScroll1.value(), f.HScroll6.value()));
    drawNakedEyeBar(UnitsToDiopters(f.HScroll1.value()), nearPoint);

    f.Text2.setVisible(true);
    m_nearDisplay.show(nearPoint);

    const int amplitude = f.HScroll2.value() - f.HScroll1.value();
    if (amplitude < 0) {
        // A near point nearer to infinity than the far point leaves no room to accommodate.
        m_messages.showMessage(m_form.translated("調節域がありません"));
        return;
    }
    f.HScroll6.setValue(amplitude);

    f.Text3.setText(Fixed2(AmplitudeUnitsToDiopters(f.HScroll6.value())));
    f.Text4.setText(BarReadout(f.Shape1.left(), f.Shape1.width(), f.Line6.x1()));
    f.Text9.setText(BarReadout(f.Shape4.left(), f.Shape4.width(), f.Line6.x1()));
    f.Text10.setText(BarReadout(f.Shape5.left(), f.Shape5.width(), f.Line6.x1()));
}

} // namespace vemra
