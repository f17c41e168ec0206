// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons that act on the window as a whole: clear it for a new case,
// print it, end the program.
#pragma once

#include "i18n/language.h"
#include "model/form.h"
#include "ports.h"

#include <string_view>

namespace vemra {

// EXIT's tooltip where the window lives in a web page, which cannot close
// its tab: EXIT ends the session there.
inline constexpr std::string_view PageExitTooltip = N_("このページでの作業を終了します");

class WindowButtons {
public:
    WindowButtons(Form& form, PrinterPort& printer, SessionPort& session)
        : m_form(form)
        , m_printer(printer)
        , m_session(session) {}

    void CLEAR_Click();
    void Command1_Click(); // print
    void EXIT_Click();

private:
    Form& m_form;
    PrinterPort& m_printer;
    SessionPort& m_session;
};

} // namespace vemra
