/*
 * Routes the onChange callbacks of three of the form's scroll bars to the matching EyeHandlers
 * methods. The destructor clears those callbacks, because each lambda captures this and would
 * otherwise call into a destroyed object.
 */
#include "interaction.h"

namespace vemra {

Interaction::Interaction(Form& form, MessagePort& messages)
    : m_form(form)
    , m_eye(form, messages) {
    form.HScroll1.onChange = [this] {
        m_eye.HScroll1_Change();
    };
    form.HScroll6.onChange = [this] {
        m_eye.HScroll6_Change();
    };
    form.HScroll2.onChange = [this] {
        m_eye.HScroll2_Change();
    };
}

Interaction::~Interaction() {
    for (auto* bar : {&m_form.HScroll1, &m_form.HScroll2, &m_form.HScroll6}) {
        bar->onChange = nullptr;
    }
}

} // namespace vemra
