// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_list.h"

namespace vemra {

// Each alternative other than LineItem is taken to have a `box` member, which becomes the hit box.
// A line returns empty, so the mouse never lands on it.
std::optional<Rect> Primitive::hitBox() const {
    return std::visit(
        [](const auto& shape) -> std::optional<Rect> {
            if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, LineItem>) {
                return std::nullopt;
            } else {
                return shape.box;
            }
        },
        item);
}

const Primitive* DisplayList::tooltipAt(float x, float y) const {
    // The primitives are walked from the back of the vector, which is the front of the picture, so
    // the one drawn last wins.
    for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
        if (!it->origin.takesMouse) {
            continue;
        }
        const std::optional<Rect> box = it->hitBox();
        if (box && box->contains(x, y)) {
            // The first mouse-taking primitive under the point ends the search even when its
            // tooltip is empty, so a label without a tooltip hides the tooltips of those beneath
            // it.
            return it->origin.tooltip.empty() ? nullptr : &*it;
        }
    }
    return nullptr;
}

} // namespace vemra
