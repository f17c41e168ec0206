// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Distance and near spectacles. A pair is worn while its bar is shown; the
// bar has the width of the naked eye's range and its left end, the far point
// through the lens, is set by the lens's scroll bar. Lens powers and the near
// addition are derived from where the bars stand.
#pragma once

#include "model/form.h"

namespace vemra {

class SpectaclesHandlers {
public:
    explicit SpectaclesHandlers(Form& form)
        : m_form(form) {}

    void Command2_Click();  // distance spectacles on or off
    void Command3_Click();  // near spectacles on or off
    void HScroll4_Change(); // distance lens
    void HScroll5_Change(); // near lens

    static constexpr std::string_view PutOnDistance = N_("　遠用眼鏡　かける");
    static constexpr std::string_view TakeOffDistance = N_("　遠用眼鏡　はずす");
    static constexpr std::string_view PutOnNear = N_("　近用眼鏡　かける");
    static constexpr std::string_view TakeOffNear = N_("　近用眼鏡　はずす");

private:
    Form& m_form;
};

} // namespace vemra
