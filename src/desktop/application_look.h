// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The look every Vemra window shares: the Fusion style, whatever the desktop,
// and the Japanese dialog face as the application font.
#pragma once

namespace vemra {

// Call once, after the QApplication exists and before any window is built.
void applyApplicationLook();

} // namespace vemra
