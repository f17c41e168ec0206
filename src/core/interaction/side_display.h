// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A distance readout beside a scroll bar: the text box with the distance in
// centimetres, a label for each side of the eye and the unit label.
#pragma once

#include "model/widgets.h"

namespace vemra {

struct SideDisplay {
    TextBox& box;
    Label& inFront;
    Label& behind;
    Label& unit;

    // Shows where a vergence lies: the side label that applies, the distance,
    // and the unit unless the point is at infinity.
    void show(double diopters) const;
};

} // namespace vemra
