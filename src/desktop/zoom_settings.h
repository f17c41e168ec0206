// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom last chosen in the window's menu, kept for the next start.
#pragma once

#include <optional>

namespace vemra {

// The saved zoom in whole percent; none if nothing (valid) was saved.
std::optional<int> savedZoomPercent();
void saveZoomPercent(int percent);

} // namespace vemra
