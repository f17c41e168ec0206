// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The eye itself: far point, amplitude of accommodation and near point, with
// near = far + amplitude. Moving any one of the three scroll bars keeps the
// other two consistent and redraws the naked eye's clear range.
#pragma once

#include "model/form.h"
#include "ports.h"
#include "side_display.h"

namespace vemra {

class EyeHandlers {
public:
    EyeHandlers(Form& form, MessagePort& messages);

    void HScroll1_Change(); // far point
    void HScroll6_Change(); // amplitude
    void HScroll2_Change(); // near point

private:
    // Draws the naked-eye bar from far to near and gives both spectacle bars its width.
    void drawNakedEyeBar(double farPoint, double nearPoint);
    // The near point can go no further than its scroll bar allows (+17.50 D).
    // When far point plus amplitude would pass it, the bar just moved stops
    // at the last value that fits and the user is told why; the other value
    // is never changed behind the user's back. Returns whether `moved` had
    // to stop (its change has then been made with the value that fits).
    bool stopAtNearLimit(ScrollBar& moved, const ScrollBar& other);

    Form& m_form;
    MessagePort& m_messages;
    SideDisplay m_farDisplay;
    SideDisplay m_nearDisplay;
};

} // namespace vemra
