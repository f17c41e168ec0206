// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the desktop in tests: keeps every message shown, counts the
// pages printed and the requests to end the program.
#pragma once

#include "interaction/interaction.h"
#include "interaction/ports.h"
#include "model/form.h"

#include <string>
#include <vector>

namespace vemra {

class FakeDesktop : public MessagePort, public PrinterPort, public SessionPort {
public:
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void printWindow() override { ++pagesPrinted; }
    void endProgram() override { ++endRequests; }

    std::vector<std::string> messages;
    int pagesPrinted = 0;
    int endRequests = 0;
};

// A window's model with every handler connected, as the program runs it,
// its messages, printing and ending caught by a FakeDesktop.
class ConnectedForm {
public:
    ConnectedForm()
        : interaction(form, desktop, desktop, desktop) {}
    Form form;
    FakeDesktop desktop;
    Interaction interaction;
};

} // namespace vemra
