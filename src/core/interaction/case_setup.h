// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A case prepared in advance (from the command line): the scroll-bar values a
// user would set, applied by the same gestures a user would make, in the
// order a user works through the window.
#pragma once

#include "arithmetic/scale.h"
#include "model/form.h"

#include <optional>

namespace vemra {

// Scroll units of the bars to set; an empty entry is left untouched. The
// amplitude and the near point are alternatives: at most one is given.
struct CaseSetup {
    std::optional<ScrollUnits> farPoint;     // HScroll1
    std::optional<ScrollUnits> amplitude;    // HScroll6
    std::optional<ScrollUnits> nearPoint;    // HScroll2
    std::optional<ScrollUnits> target;       // HScroll3
    std::optional<ScrollUnits> distanceLens; // HScroll4; the distance spectacles go on
    std::optional<ScrollUnits> nearLens;     // HScroll5; the near spectacles go on

    bool empty() const {
        return !farPoint && !amplitude && !nearPoint && !target && !distanceLens && !nearLens;
    }
};

// Applies the case to a window whose handlers are connected, as a user would:
// 1. the far point, 2. the amplitude or the near point, 3. the target, 4. the
// distance spectacles are put on and their bar moved, 5. the same for the
// near spectacles. The eye comes first because every bar below it takes its
// width and lens power from the naked-eye bar; the spectacles go on last
// because their scroll bars can only be moved once they are worn.
//
// A bar is moved as one gesture. A bar that already holds the wanted value is
// moved one step away and back, as a user must do to make its readouts
// appear (the near-lens bar, for one, starts at +1 D while its range bar is
// drawn at +2 D).
void applyCase(Form& form, const CaseSetup& setup);

} // namespace vemra
