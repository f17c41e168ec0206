// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "interaction.h"

namespace vemra {

// Members are built in the order they are declared, with the eye, target, spectacle and button
// handlers all sharing the one form; each connection below is a lambda that captures this, so the
// form's widgets call straight into this object.
Interaction::Interaction(Form& form, MessagePort& messages, PrinterPort& printer,
                         SessionPort& session)
    : m_form(form)
    , m_eye(form, messages)
    , m_target(form)
    , m_spectacles(form)
    , m_buttons(form, printer, session) {
    // Every scroll-bar change and every button click goes to exactly one handler; nothing runs
    // between the widget and its handler.
    form.HScroll1.onChange = [this] {
        m_eye.HScroll1_Change();
    };
    form.HScroll6.onChange = [this] {
        m_eye.HScroll6_Change();
    };
    form.HScroll2.onChange = [this] {
        m_eye.HScroll2_Change();
    };
    form.HScroll3.onChange = [this] {
        m_target.HScroll3_Change();
    };
    form.HScroll4.onChange = [this] {
        m_spectacles.HScroll4_Change();
    };
    form.HScroll5.onChange = [this] {
        m_spectacles.HScroll5_Change();
    };
    form.Command2.onClick = [this] {
        m_spectacles.Command2_Click();
    };
    form.Command3.onClick = [this] {
        m_spectacles.Command3_Click();
    };
    form.CLEAR.onClick = [this] {
        m_buttons.CLEAR_Click();
    };
    form.Command1.onClick = [this] {
        m_buttons.Command1_Click();
    };
    form.EXIT.onClick = [this] {
        m_buttons.EXIT_Click();
    };
}

// Clears all six scroll-bar callbacks and all five button callbacks, so a form that outlives this
// object never calls into handlers that are gone.
Interaction::~Interaction() {
    for (auto* bar : {&m_form.HScroll1, &m_form.HScroll2, &m_form.HScroll3, &m_form.HScroll4,
                      &m_form.HScroll5, &m_form.HScroll6}) {
        bar->onChange = nullptr;
    }
    for (auto* button :
         {&m_form.Command1, &m_form.Command2, &m_form.Command3, &m_form.CLEAR, &m_form.EXIT}) {
        button->onClick = nullptr;
    }
}

} // namespace vemra
