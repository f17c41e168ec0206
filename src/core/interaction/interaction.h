// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Connects every click and scroll-bar change of the window to its handler.
#pragma once

#include "eye_handlers.h"
#include "model/form.h"
#include "ports.h"
#include "spectacles_handlers.h"
#include "target_handler.h"
#include "window_buttons.h"

namespace vemra {

class Interaction {
public:
    Interaction(Form& form, MessagePort& messages, PrinterPort& printer, SessionPort& session);
    ~Interaction();
    Interaction(const Interaction&) = delete;
    Interaction& operator=(const Interaction&) = delete;

private:
    Form& m_form;
    EyeHandlers m_eye;
    TargetHandler m_target;
    SpectaclesHandlers m_spectacles;
    WindowButtons m_buttons;
};

} // namespace vemra
