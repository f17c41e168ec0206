// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a figure for slides and worksheets: a PNG image, or SVG and
// PDF drawings whose lines stay sharp at any size and whose texts stay text.
// Images are the screen's pixels; drawings are painted by paintWindow, the
// routine that also prints the window.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace vemra {

class MainWindow;

enum class FigureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (any case); none for others.
std::optional<FigureFormat> figureFormatFor(const QString& path);

// The window as shown, pixel for pixel, `scale` image pixels to a window
// pixel, opaque.
QImage renderFigure(const MainWindow& window, qreal scale);

// The window as an SVG document; empty if no SVG writer could be loaded.
QByteArray svgFigure(const MainWindow& window);

// Writes the figure to `path` in `format` (`scale` applies to PNG only).
// The file appears whole or not at all. Returns an empty string on success,
// otherwise why the file could not be written.
QString writeFigure(const MainWindow& window, const QString& path, FigureFormat format,
                    qreal scale = 1.0);

// Writes `bytes` to `path` through a file beside it that takes its place
// only when whole: on failure the old file stays. Returns an empty string on
// success, otherwise why the file could not be written.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace vemra
