// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's context menu entry that switches to the other language.
#pragma once

namespace vemra {

class MainWindow;

// Right-clicking the window offers the other language, named in itself
// ("English" in the Japanese window, "日本語" in the English one, so that
// whoever wants it can read it); choosing it switches and remembers.
void addLanguageMenu(MainWindow& window);

} // namespace vemra
