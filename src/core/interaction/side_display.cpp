// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "side_display.h"

#include "arithmetic/readout.h"

namespace vemra {

void SideDisplay::show(double diopters) const {
    // For a point in front or behind, one side label shows; at infinity neither does, and the unit
    // label hides too.
    auto [text, side] = DistanceText(diopters);
    inFront.setVisible(side == Side::InFront);
    behind.setVisible(side == Side::Behind);
    box.setText(std::move(text));
    unit.setVisible(side != Side::AtInfinity);
}

} // namespace vemra
