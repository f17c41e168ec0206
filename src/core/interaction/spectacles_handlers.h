// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Distance and near spectacles. A pair is worn while its bar is shown; the
// bar has the width of the naked eye's range and its left end, the far point
// through the lens, is set by the lens's scroll bar. Lens powers and the near
// addition are derived from where the bars stand.
#pragma once

#include "model/form.h"

#include <string_view>

namespace vemra {

class SpectaclesHandlers {
public:
    explicit SpectaclesHandlers(Form& form);

    void Command2_Click();  // distance spectacles on or off
    void Command3_Click();  // near spectacles on or off
    void HScroll4_Change(); // distance lens
    void HScroll5_Change(); // near lens

    static constexpr std::string_view PutOnDistance = N_("　遠用眼鏡　かける");
    static constexpr std::string_view TakeOffDistance = N_("　遠用眼鏡　はずす");
    static constexpr std::string_view PutOnNear = N_("　近用眼鏡　かける");
    static constexpr std::string_view TakeOffNear = N_("　近用眼鏡　はずす");

private:
    // The widgets of one pair of spectacles.
    struct Pair {
        Button& button;     // puts the pair on and takes it off
        ScrollBar& lens;    // sets where the clear range through the lens begins
        Shape& bar;         // the clear range through the lens
        Label& power;       // the lens power, just left of the bar
        float powerOffset;  // twips from the power caption's left to the bar's
        TextBox& readout;   // accommodation the target needs through the lens
        Label& readoutName; // the readout's caption
        std::string_view putOn;
        std::string_view takeOff;
        // The near pair shows the addition, under its power; the distance
        // pair only moves and rewrites it.
        bool showsAddition;
    };

    void putOnOrTakeOff(const Pair& pair);
    void moveLens(const Pair& pair);
    void writePower(const Pair& pair);
    void writeAddition(bool show);
    void writeReadout(const Pair& pair);

    Form& m_form;
    const Pair m_distance;
    const Pair m_near;
};

} // namespace vemra
