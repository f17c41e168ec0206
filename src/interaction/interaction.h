// Connects every click and scroll-bar change of the window to its handler.
#pragma once

#include "eye_handlers.h"
#include "ports.h"
#include "window/form.h"

namespace vemra {

class Interaction {
public:
    Interaction(Form& form, MessagePort& messages);
    ~Interaction();
    Interaction(const Interaction&) = delete;
    Interaction& operator=(const Interaction&) = delete;

private:
    Form& m_form;
    EyeHandlers m_eye;
};

} // namespace vemra
