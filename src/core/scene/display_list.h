// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One description of everything drawn on the window's canvas: a list of plain
// primitives in twips, back to front, that every front end draws in order.
// Text is described, not measured: each renderer lays it out in its box with
// its own fonts.
#pragma once

#include "model/widgets.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vemra {

class Form;

// A rectangle: filled or not, optionally cross-hatched over the fill, with an
// optional one-pixel border drawn just inside its box.
struct RectItem {
    Rect box;
    std::optional<Rgb> fill;
    std::optional<Rgb> hatch; // diagonal lines both ways, HatchSpacing (look.h) apart
    std::optional<Rgb> border;
};

// A straight line; dotted lines are one pixel wide.
struct LineItem {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    Rgb color;
    int widthPx = 1;
    bool dotted = false;
};

// One line of text at the top of its box, aligned horizontally, never clipped.
struct TextItem {
    Rect box;
    std::string text;
    Align align = Align::Left;
    Rgb color;
    FontSpec font;
    bool middle = false; // one line centred in the box's height; else at its top
};

// A picture stretched into its box, by resource name ("eye.svg").
struct PictureItem {
    Rect box;
    std::string resource;
};

// The widget a primitive was drawn for, with its tooltip as it was when the
// list was built. The list owns these texts: it stays whole after the form
// has switched its language or gone.
struct Origin {
    std::string widget;
    std::string tooltip;
    // Labels and pictures take the mouse (and show their tooltips); drawn
    // rectangles and lines do not.
    bool takesMouse = false;
};

struct Primitive {
    std::variant<RectItem, LineItem, TextItem, PictureItem> item;
    Origin origin;

    // The box a primitive covers for the mouse; lines cover none.
    std::optional<Rect> hitBox() const;
};

// A drawn text that carries a result or a meaning of its own, as screen
// readers see it: its caption, what it means, where it is and whether it
// shows.
struct ReadableText {
    std::string widget;
    std::string text;
    std::string description;
    Rect box;
    bool visible = false;
};

struct DisplayList {
    float width = 0;
    float height = 0;
    Rgb background;
    // Back to front; only what is shown.
    std::vector<Primitive> primitives;
    // Every drawn text that carries a result or meaning, front to back,
    // shown or not, so that readers keep one stable list of them.
    std::vector<ReadableText> readable;

    // The front-most primitive under a point (twips) that takes the mouse, if
    // it has a tooltip; null where there is none or its tooltip is empty.
    const Primitive* tooltipAt(float x, float y) const;
};

// The canvas of the window as the model now stands. The list holds copies of
// everything it shows, so it does not depend on the form once built.
DisplayList buildScene(const Form& form);

// The readable texts of the canvas alone (as in buildScene), front to back.
std::vector<ReadableText> readableTexts(const Form& form);

// The labels inside a frame, in the frame's own coordinates.
DisplayList buildFrameScene(const Frame& frame);

} // namespace vemra
