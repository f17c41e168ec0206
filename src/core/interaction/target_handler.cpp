// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "target_handler.h"

#include "arithmetic/readout.h"

namespace vemra {

void TargetHandler::HScroll3_Change() {
    auto& f = m_form;
    const float origin = f.Line4.x1();
    const double target = UnitsToDiopters(f.HScroll3.value());
    const double farPoint = UnitsToDiopters(f.HScroll1.value());
    // The near point as its own scroll bar has it, not far point plus amplitude.
    const double nearPoint = UnitsToDiopters(f.HScroll2.value());

    const float x = DioptersToX(target, origin);
    f.Line6.setX1(x);
    f.Line6.setX2(x);
    f.Line6.setVisible(true);

    // The target is never behind the eye: in front, or at infinity.
    f.Text5.setVisible(true);
    if (target > 0) {
        f.Text5.setText(GeneralNumberText(100.0 / target));
        f.Label13.setVisible(true);
        f.Label9.setVisible(true);
    } else {
        f.Text5.setText(DistanceText(0).text);
        f.Label13.setVisible(false);
        f.Label9.setVisible(false);
    }

    f.Label10[1].setVisible(true);
    f.Text4.setVisible(true);
    f.Label11[1].setVisible(true);
    f.Text4.setText(RangeReadout(farPoint, nearPoint, target));

    f.Text9.setText(BarReadout(f.Shape4.left(), f.Shape4.width(), f.Line6.x1()));
    f.Text10.setText(BarReadout(f.Shape5.left(), f.Shape5.width(), f.Line6.x1()));
}

} // namespace vemra
