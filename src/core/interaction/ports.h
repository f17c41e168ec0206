// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the handlers need from the desktop besides the widgets: the modal
// message box, the printer and the end of the program. The view implements
// these; tests replace them.
#pragma once

#include <string_view>

namespace vemra {

class MessagePort {
public:
    virtual ~MessagePort() = default;
    // Shows a modal message with only an OK button and waits until it is dismissed.
    virtual void showMessage(std::string_view text) = 0;
};

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Prints the window's client area as it is shown now, as one page.
    virtual void printWindow() = 0;
};

class SessionPort {
public:
    virtual ~SessionPort() = default;
    // Ends the program at once; nothing is saved or asked.
    virtual void endProgram() = 0;
};

} // namespace vemra
