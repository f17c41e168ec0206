// What the handlers need from the desktop besides the widgets: the modal
// message box. The view implements it; tests replace it.
#pragma once

#include <string_view>

namespace vemra {

class MessagePort {
public:
    virtual ~MessagePort() = default;
    // Shows a modal message with only an OK button and waits until it is dismissed.
    virtual void showMessage(std::string_view text) = 0;
};

} // namespace vemra
