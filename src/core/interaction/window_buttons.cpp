// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_buttons.h"

#include "spectacles_handlers.h"

#include <initializer_list>

namespace vemra {

namespace {

void hide(std::initializer_list<Widget*> widgets) {
    for (Widget* widget : widgets) {
        widget->setVisible(false);
    }
}

} // namespace

void WindowButtons::CLEAR_Click() {
    auto& f = m_form;
    // Only what the handlers computed is hidden; values, positions and texts
    // stay, and the next handlers compute from them.
    hide({&f.Label15, &f.Label16, &f.Label17, &f.Label7, &f.Label8, &f.Label18, &f.Label9,
          &f.Label13, &f.Label14});
    hide({&f.Label10[1], &f.Label11[1]});
    hide({&f.HScroll4, &f.HScroll5});
    hide({&f.Shape1, &f.Shape4, &f.Shape5});
    hide({&f.Line6});
    hide({&f.Label19, &f.Label20, &f.Label23});
    hide({&f.Text1, &f.Text2, &f.Text3, &f.Text4, &f.Text5, &f.Text9, &f.Text10});
    hide({&f.Label21, &f.Label22});
    f.Command2.setCaption(f.translated(SpectaclesHandlers::PutOnDistance));
    f.Command3.setCaption(f.translated(SpectaclesHandlers::PutOnNear));
}

void WindowButtons::Command1_Click() {
    m_printer.printWindow();
}

void WindowButtons::EXIT_Click() {
    m_session.endProgram();
}

} // namespace vemra
