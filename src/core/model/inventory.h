// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up state of every widget of the main window, kept as tables.
#pragma once

#include "i18n/language.h"
#include "widgets.h"

#include <memory>
#include <string_view>
#include <vector>

namespace vemra {

// Creates every widget of the window in its start-up state, its texts in the
// language of the form.
std::vector<std::unique_ptr<Widget>> makeInventory(Form& form);

// A scroll bar's range and the value it starts with, as the window's tables
// give them; for reading them without building a window.
struct ScrollBarRange {
    ScrollUnits min;
    ScrollUnits max;
    ScrollUnits start;
};
// Of the scroll bar called `name` ("HScroll1"); std::out_of_range for others.
ScrollBarRange scrollBarRange(std::string_view name);

// Labels whose font size depends on the language.
struct FontSizeByLanguage {
    std::string_view name;
    double japanese;
    double english;
};
const std::vector<FontSizeByLanguage>& fontSizesByLanguage();

// Widgets placed elsewhere in English: a frame's labels relative to it.
struct PlacementByLanguage {
    std::string_view name;
    Rect japanese;
    Rect english;
    bool leftByHandlers = false; // the handlers move it across: its left is kept
};
const std::vector<PlacementByLanguage>& placementsByLanguage();

// Where the near lens power (Label20) starts for the near range bar: in
// Japanese its caption ends just left of the bar, NearPowerOffset twips
// from the bar's left; in English it follows the bar's right end on the
// bar's own line, the one line there between the readouts to the right and
// clear of the buttons and scroll bars to the left.
inline constexpr float NearPowerOffset = 2300;
float nearPowerLeft(const Rect& nearBar, Language language);

// Sets the font size and the place of each of these widgets for the language.
void applyLanguageLayout(const std::vector<std::unique_ptr<Widget>>& widgets, Language language);

// Drawn elements from front to back. An entry without an index ("Label2")
// stands for all members of that array.
const std::vector<std::string_view>& drawOrderFrontToBack();

// Widgets that can take the focus, in the order in which Tab reaches them.
const std::vector<std::string_view>& tabOrderNames();

} // namespace vemra
