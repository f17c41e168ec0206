// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The look every Vemra window shares: the Fusion style, whatever the desktop,
// and the Japanese dialog face as the application font.
#pragma once

class QMessageBox;

namespace vemra {

// Call once, after the QApplication exists and before any window is built.
void applyApplicationLook();

// Widens a message box so that the window manager can show its whole title:
// Qt sizes the box to its text and allows the title only a little room,
// measured in its own title-bar font, and a short message would leave the
// title elided between the frame's buttons.
void makeRoomForTitle(QMessageBox& box);

} // namespace vemra
