// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the tests that run real Qt widgets off screen.
#pragma once

#include <functional>

namespace vemra::test {

// Lets queued connections, posted events and due timers run.
void settle();

// Processes events until the condition holds or fifteen seconds have passed.
bool settleUntil(const std::function<bool()>& condition);

// How far a rendering may stray from the image it is compared with.
// Anti-aliased text may come out slightly differently with another build of
// the font rasteriser; a pixel counts as different only when a channel is
// more than this far off, and a small share of such pixels is accepted.
inline constexpr int ChannelTolerance = 48;
inline constexpr double AcceptedShare = 0.005;

} // namespace vemra::test
