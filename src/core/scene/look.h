// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the front ends draw what the display list and the widgets describe:
// the scale of twips to pixels, the hatch, the font faces with their
// fallbacks, the edge of a coloured button and the chrome of the age table's
// frame. These never change while the program runs, so they are not in the
// list itself; the desktop paints with them, and the page receives them
// from the core (vemra_describe(), "look"), so that both draw alike.
#pragma once

#include "model/widgets.h"

#include <span>
#include <string_view>
#include <vector>

namespace vemra {

// Twips in one pixel of the window at its designed size.
inline constexpr double TwipsPerPixel = 15.0;

// Pixels between the diagonal lines of a cross-hatch, both ways; the lines
// are anchored to the window, so that neighbouring zones line up.
inline constexpr double HatchSpacing = 8.0;

// Font sizes become pixel sizes at 96 pixels per inch, rounded to whole
// pixels, so that the layout does not depend on the screen's resolution.
inline constexpr double PixelsPerPoint = 4.0 / 3.0;

// A font family, by its own name and by the other name that some systems
// list it under (in Japanese or in English).
struct FontFamily {
    std::string_view name;
    std::string_view alias;
};

// The Japanese Gothic families for a face of the model, most wanted first:
// the family the window was designed with, its free counterpart (IPA Gothic,
// Debian's fonts-ipafont-gothic), then those other systems bring.
struct FaceFamilies {
    FontFamily designed;
    FontFamily free;
    std::span<const std::string_view> elsewhere;
};

inline constexpr std::string_view ProportionalElsewhere[] = {
    "Hiragino Kaku Gothic ProN", "Hiragino Sans", "Yu Gothic", "YuGothic", "Noto Sans CJK JP"};
inline constexpr std::string_view FixedPitchElsewhere[] = {
    "Hiragino Kaku Gothic ProN", "Hiragino Sans",   "Yu Gothic", "YuGothic",
    "Noto Sans Mono CJK JP",     "Noto Sans CJK JP"};

inline constexpr FaceFamilies ProportionalFamilies{
    {"ＭＳ Ｐゴシック", "MS PGothic"}, {"IPAPGothic", "IPA Pゴシック"}, ProportionalElsewhere};
inline constexpr FaceFamilies FixedPitchFamilies{
    {"ＭＳ ゴシック", "MS Gothic"}, {"IPAGothic", "IPAゴシック"}, FixedPitchElsewhere};

// The dialog face is the proportional Gothic.
constexpr const FaceFamilies& faceFamilies(FontFace face) {
    return face == FontFace::FixedPitch ? FixedPitchFamilies : ProportionalFamilies;
}

// Every name of a face's families, most wanted first, for a renderer that
// takes the whole list and falls back itself (CSS font-family).
inline std::vector<std::string_view> familyNames(FontFace face) {
    const FaceFamilies& families = faceFamilies(face);
    std::vector<std::string_view> names = {families.designed.name, families.designed.alias,
                                           families.free.name, families.free.alias};
    names.insert(names.end(), families.elsewhere.begin(), families.elsewhere.end());
    return names;
}

// The generic family a page ends its lists with.
inline constexpr std::string_view GenericFace = "sans-serif";

// The raised edge of a button with a face colour of its own, two pixels deep:
// light on the top and left, shadow on the bottom and right (swapped while
// it is held down); the same whatever the face colour.
struct ButtonEdgeColours {
    Rgb outerLight;
    Rgb innerLight;
    Rgb innerShadow;
    Rgb outerShadow;
};
inline constexpr ButtonEdgeColours ButtonEdge{
    {227, 227, 227}, {255, 255, 255}, {160, 160, 160}, {105, 105, 105}};

// The captioned frame of the age table: an etched outline (dark, then light
// one pixel right and down) that starts half-way down the caption and keeps
// clear of the frame's right and bottom edges, and the caption, which
// interrupts it, on the frame's colour with some padding either side.
struct FrameChrome {
    Rgb etchDark;
    Rgb etchLight;
    int captionLeft;    // pixels from the frame's left edge to the caption's box
    int captionPadding; // pixels of background either side of the caption
    int outlineRight;   // pixels between the outline and the frame's right edge
    int outlineBottom;  // pixels between the outline and the frame's bottom edge
};
inline constexpr FrameChrome AgeTableChrome{{159, 159, 159}, {255, 255, 255}, 6, 2, 2, 2};

} // namespace vemra
