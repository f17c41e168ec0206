// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The target: the place the eye tries to see, drawn as the red line, with
// the accommodation needed to see it with the naked eye and through each
// pair of spectacles.
#pragma once

#include "model/form.h"

namespace vemra {

class TargetHandler {
public:
    explicit TargetHandler(Form& form)
        : m_form(form) {}

    void HScroll3_Change();

private:
    Form& m_form;
};

} // namespace vemra
