// Prints an image of the window as one landscape page on the default
// printer: the window is painted onto the printer's own resolution, so lines
// and bars stay sharp and texts stay text, and the page goes to CUPS.
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace vemra {

// Prints one page on which `paint` draws a picture of `size` logical pixels,
// scaled to fit the printable area and centred. Returns an empty string when
// the job was accepted; otherwise, in Japanese, why the page could not be
// printed. Nothing is written anywhere else.
QString printToDefaultPrinter(QSize size, const std::function<void(QPainter&)>& paint,
                              const QString& jobTitle);

} // namespace vemra
