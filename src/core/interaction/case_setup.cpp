// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "case_setup.h"

namespace vemra {

namespace {

void moveBar(ScrollBar& bar, ScrollUnits value) {
    // When the bar already holds the value, it is first set one unit away (up, or down at the
    // maximum), so the final setValue starts from a different value.
    if (bar.value() == value) {
        bar.setValue(value < bar.max ? value + 1 : value - 1);
    }
    bar.setValue(value);
}

void putOnAndMove(Button& button, const Shape& rangeBar, ScrollBar& lensBar, ScrollUnits value) {
    // The button is clicked only while the range bar is hidden, before the lens bar is moved.
    if (!rangeBar.visible()) {
        button.click();
    }
    moveBar(lensBar, value);
}

} // namespace

// The far point is set before the amplitude or near point, and the amplitude wins when both are
// given. The target and lenses come after.
void applyCase(Form& form, const CaseSetup& setup) {
    if (setup.farPoint) {
        moveBar(form.HScroll1, *setup.farPoint);
    }
    if (setup.amplitude) {
        moveBar(form.HScroll6, *setup.amplitude);
    } else if (setup.nearPoint) {
        moveBar(form.HScroll2, *setup.nearPoint);
    }
    if (setup.target) {
        moveBar(form.HScroll3, *setup.target);
    }
    if (setup.distanceLens) {
        putOnAndMove(form.Command2, form.Shape4, form.HScroll4, *setup.distanceLens);
    }
    if (setup.nearLens) {
        putOnAndMove(form.Command3, form.Shape5, form.HScroll5, *setup.nearLens);
    }
}

} // namespace vemra
