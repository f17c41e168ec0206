// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "figure_export.h"

#include "language_settings.h"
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

#include <cerrno>
#include <cstring>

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

// Why a file could not be written, as the system says it ("No space left on
// device"): Qt's own words lose the cause of a failed write.
QString writeProblem(const QFileDevice& file) {
    if (errno != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    return file.errorString();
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
    const PaintingAtRest atRest;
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
    // The whole figure is made in memory first, so that what reaches the
    // file is complete, and any failure to store it is the file's.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    switch (format) {
    case FigureFormat::Png: {
        QImage image = renderFigure(window, scale);
        image.setDevicePixelRatio(1.0);
        drawn = image.save(&buffer, "PNG");
        break;
    }
    case FigureFormat::Svg:
        if (svgWriter() == nullptr) {
            return QStringLiteral("SVG writer module vemra-svg not found");
        }
        drawn = writeSvg(window, &buffer);
        break;
    case FigureFormat::Pdf:
        drawn = writePdf(window, &buffer);
        break;
    }
    buffer.close();
    if (!drawn || bytes.isEmpty()) {
        return uiText("図を描けませんでした");
    }

    return writeWholeFile(path, bytes);
}

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    // Only a file is replaced: a device, a FIFO, a socket or a folder under
    // that name (or at the end of a symbolic link of that name) stays as it is.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        return uiText("通常のファイルではありません");
    }

    // Written beside the file and put in its place only once it is whole:
    // on any failure the old file stays and nothing partial remains.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        return writeProblem(file);
    }
    if (file.write(bytes) != bytes.size()) {
        const QString problem = writeProblem(file);
        file.cancelWriting();
        return problem;
    }
    if (!file.commit()) {
        return writeProblem(file);
    }
    return {};
}

} // namespace vemra
