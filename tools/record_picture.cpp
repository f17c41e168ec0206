// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Records an SVG picture as a QPicture (Qt's own list of painter commands), so
// that the program draws it as vectors, at any size and on paper, without
// loading an SVG renderer while it runs.
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE.svg OUT.qpic\n", argv[0]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QRectF viewBox = renderer.viewBoxF();
    QPicture picture;
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), viewBox.size()));
    painter.end();
    // The picture covers exactly its view box, whatever its strokes reach.
    picture.setBoundingRect(QRect(QPoint(0, 0), viewBox.size().toSize()));
    return picture.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
