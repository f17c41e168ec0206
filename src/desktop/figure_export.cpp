// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "figure_export.h"

#include "main_window.h"
#include "svg_writer.h"
#include "window_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace vemra {

namespace {

constexpr double PointsPerPixel = 72.0 / 96.0;

// The SVG writer lives in a module of its own, loaded the first time a
// drawing is written: linking Qt SVG would load it at every start. It is
// looked for in the program's module folder only, which lies at the same
// place relative to the program when installed and in the build tree (there
// relative to the tests' folder too).
SvgWriteFunction svgWriter() {
    static const SvgWriteFunction writer = []() -> SvgWriteFunction {
        const QDir modules(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral(VEMRA_MODULE_DIR_FROM_PROGRAM)));
        QLibrary module(modules.filePath(QStringLiteral("vemra-svg")));
        // The module stays loaded for the rest of the run.
        return reinterpret_cast<SvgWriteFunction>(module.resolve("vemraWriteSvg"));
    }();
    return writer;
}

void paintWindowCallback(QPainter& painter, const void* window) {
    paintWindow(painter, *static_cast<const MainWindow*>(window));
}

bool writeSvg(const MainWindow& window, QIODevice* device) {
    const SvgWriteFunction writer = svgWriter();
    return writer != nullptr &&
           writer(device, window.size(), window.windowTitle(), paintWindowCallback, &window);
}

// One page the size of the window at 96 pixels per inch, landscape.
bool writePdf(const MainWindow& window, QIODevice* device) {
    QPdfWriter writer(device);
    writer.setTitle(window.windowTitle());
    writer.setCreator(QStringLiteral("Vemra"));
    const QSizeF portrait(window.height() * PointsPerPixel, window.width() * PointsPerPixel);
    writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point), QPageLayout::Landscape,
                                     QMarginsF(), QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    const double scale = double(writer.width()) / window.width();
    painter.scale(scale, scale);
    paintWindow(painter, window);
    return painter.end();
}

} // namespace

std::optional<FigureFormat> figureFormatFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        return FigureFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return FigureFormat::Svg;
    }
    if (suffix == QLatin1String("pdf")) {
        return FigureFormat::Pdf;
    }
    return std::nullopt;
}

QImage renderFigure(const MainWindow& window, qreal scale) {
    // An image is pixels: exactly those of the screen, each widget painted by
    // its own routine. Drawings and pages are painted by paintWindow.
    QImage image(window.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    const_cast<MainWindow&>(window).render(&image);
    image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

QByteArray svgFigure(const MainWindow& window) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    if (!writeSvg(window, &buffer)) {
        return {};
    }
    return svg;
}

QString writeFigure(const MainWindow& window, const QString& path, FigureFormat format,
                    qreal scale) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    bool written = false;
    switch (format) {
    case FigureFormat::Png: {
        QImage image = renderFigure(window, scale);
        image.setDevicePixelRatio(1.0);
        written = image.save(&file, "PNG");
        break;
    }
    case FigureFormat::Svg:
        written = writeSvg(window, &file);
        if (!written && svgWriter() == nullptr) {
            file.cancelWriting();
            return QStringLiteral("SVG writer module vemra-svg not found");
        }
        break;
    case FigureFormat::Pdf:
        written = writePdf(window, &file);
        break;
    }
    if (!written) {
        file.cancelWriting();
        return file.error() != QFileDevice::NoError ? file.errorString()
                                                    : QStringLiteral("drawing failed");
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace vemra
