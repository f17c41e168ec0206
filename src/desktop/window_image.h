// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole client area as it is shown: the canvas, then every visible
// windowed widget with its on-screen look, all as vector drawing, so that a
// printed page keeps sharp lines and real text.
#pragma once

class QPainter;

namespace vemra {

class MainWindow;

// While one of these lives, the widgets paint themselves at rest, as in a
// figure of the window: without the focus and without a pressed look.
class PaintingAtRest {
public:
    PaintingAtRest();
    ~PaintingAtRest();
    PaintingAtRest(const PaintingAtRest&) = delete;
    PaintingAtRest& operator=(const PaintingAtRest&) = delete;
    // Whether widgets paint at rest now.
    static bool active();
};

// Paints the client area in the window's logical pixels (those of its zoom),
// its top-left corner at the origin.
void paintWindow(QPainter& painter, const MainWindow& window);

} // namespace vemra
