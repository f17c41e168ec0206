// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Japanese faces for the window: the Gothic faces the window was designed
// with, then the IPA Gothic faces (both from the core's look), then any face
// with Japanese glyphs.
#pragma once

#include "model/widgets.h"

#include <QFont>
#include <QString>

namespace vemra {

// The Qt font for a font of the model. Sizes become whole pixel sizes by the
// core's PixelsPerPoint (96 dpi), so the layout does not depend on the
// screen's dpi.
QFont toQFont(const FontSpec& spec);
// The same font for a window zoomed by `zoom`: its pixel size times the zoom.
QFont toQFont(const FontSpec& spec, double zoom);

// Empty when a Japanese face is installed; otherwise a one-line explanation
// naming the Debian package that provides one.
QString missingJapaneseFontNotice();

} // namespace vemra
