// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the tests that run real Qt widgets off screen.
#pragma once

#include <functional>

namespace vemra::test {

// Lets queued connections, posted events and due timers run.
void settle();

// Processes events until the condition holds or about two seconds have passed.
bool settleUntil(const std::function<bool()>& condition);

} // namespace vemra::test
