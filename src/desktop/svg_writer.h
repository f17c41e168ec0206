// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a drawing as SVG through Qt SVG's generator.
#pragma once

#include <QSize>
#include <QString>

class QIODevice;
class QPainter;

namespace vemra {

// Paints `paint(painter, context)` onto an SVG document of `size` pixels
// written to `device`; false if the generator could not paint.
using SvgPaintFunction = void (*)(QPainter& painter, const void* context);
using SvgWriteFunction = bool (*)(QIODevice* device, QSize size, const QString& title,
                                  SvgPaintFunction paint, const void* context);

} // namespace vemra
