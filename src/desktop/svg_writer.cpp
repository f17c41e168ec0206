// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "svg_writer.h"

#include <QPainter>
#include <QSvgGenerator>

extern "C" Q_DECL_EXPORT bool vemraWriteSvg(QIODevice* device, QSize size, const QString& title,
                                            vemra::SvgPaintFunction paint, const void* context) {
    QSvgGenerator generator;
    generator.setOutputDevice(device);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(title);
    QPainter painter;
    if (!painter.begin(&generator)) {
        return false;
    }
    paint(painter, context);
    return painter.end();
}
