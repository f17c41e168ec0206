// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Direct manipulation on the dioptric scale: the ends of the range bars and
// the target line can be taken with the mouse or a finger and dragged along
// the scale. A drag moves its scroll bar by a quarter dioptre for every 150
// twips the pointer travels, counted from where it was pressed, and sets the
// scroll bar once, on release, as a released thumb drag does; so the same
// handlers run, with the same messages and notices. Both front ends draw the
// handles the same way: as display-list primitives laid over the scene.
#pragma once

#include "model/form.h"
#include "scene/display_list.h"

#include <optional>
#include <string>
#include <vector>

namespace vemra {

// What a handle moves on the scale.
enum class HandleKind {
    FarEnd,       // left end of the naked eye's bar: the far point
    NearEnd,      // right end of the naked eye's bar: the near point
    Target,       // the red target line
    DistanceLens, // left end of the distance spectacles' bar
    NearLens,     // left end of the near spectacles' bar
};

// A place on the drawn scale that can be taken and dragged.
struct ScaleHandle {
    HandleKind kind;
    ScrollBar* bar; // the scroll bar the drag sets
    float x;        // twips
    float top;      // the vertical band where it can be taken (twips)
    float bottom;
};

// Twips the pointer travels for one scroll unit (a quarter dioptre).
inline constexpr float TwipsPerUnit = 150;

// Every handle as the window is drawn now; a spectacle bar's handle only
// while the bar shows.
std::vector<ScaleHandle> scaleHandles(const Form& form);

// The handle whose grab zone holds the point (twips), if any. A zone reaches
// `reach` twips either side of the handle's x, and covers its band, widened
// about its middle to at least 2 × reach. Where zones overlap, the handle
// nearest in x wins; at the same distance, a left end that lies left of the
// point or the near end that lies right of it.
std::optional<ScaleHandle> handleAt(const Form& form, float x, float y, float reach);

// One drag at a time, with the hover cue, as a front end drives them.
class ScaleDrag {
public:
    // The pointer rests at a point (twips), no button down: the handle there,
    // if any, is shown. Returns whether there is one.
    bool hover(const Form& form, float x, float y, float reach);
    // The pointer left the canvas.
    void leave() { m_hovered.reset(); }
    // The handle shown as hovered, if any.
    std::optional<HandleKind> hovered() const { return m_hovered; }

    // A press at a point: takes the handle there, if any; returns whether it
    // did. A drag still running is dropped first.
    bool begin(const Form& form, float x, float y, float reach);
    // The pointer moved to x (twips) while pressed.
    void move(float x);
    bool active() const { return m_drag.has_value(); }
    // The value the scroll bar would get if released now.
    std::optional<ScrollUnits> value() const;
    // Releases the drag: sets its scroll bar to the value once, running its
    // change handler as a released thumb drag does (nothing at the value it
    // has). Returns whether the value changed.
    bool release();
    // Escape, a cancelled touch, a lost pointer: nothing changes.
    void cancel() { m_drag.reset(); }

    // Whether every handle is drawn, not only the hovered or dragged one: for
    // coarse pointers, where nothing hovers.
    void showAll(bool show) { m_showAll = show; }

    // What to draw over the scene: the hovered or dragged handle (or every
    // handle), and while dragging the handle at its new place with its value.
    // Empty while nothing is hovered or dragged and not all are shown.
    std::vector<Primitive> overlay(const Form& form) const;

private:
    struct Drag {
        ScaleHandle handle;
        ScrollUnits start; // the bar's value at the press
        float pressX;
        float pointerX;
    };
    std::optional<Drag> m_drag;
    std::optional<HandleKind> m_hovered;
    bool m_showAll = false;
};

} // namespace vemra
