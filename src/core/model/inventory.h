// The start-up state of every widget of the main window, kept as tables.
#pragma once

#include "widgets.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vemra {

// Creates every widget of the window in its start-up state.
std::vector<std::unique_ptr<Widget>> makeInventory(Form& form);

// Drawn elements from front to back. An entry without an index ("Label2")
// stands for all members of that array.
const std::vector<std::string_view>& drawOrderFrontToBack();

// Widgets that can take the focus, in the order in which Tab reaches them.
const std::vector<std::string_view>& tabOrderNames();

} // namespace vemra
