#include "window_printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "cups_library.h"
#include "interface_language.h"

#include <memory>

namespace vemra {

namespace {

constexpr double MarginMillimetres = 10.0;

struct DestDeleter {
    const CupsLibrary* cups;
    void operator()(cups_dest_t* dest) const { cups->freeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

QString option(const CupsLibrary& cups, const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cups.getOption(name, dest.num_options, dest.options));
}

// Whether the print service answers at all. Asked for the default printer,
// CUPS reports "not found" both when it has none and when it cannot be reached.
bool schedulerAnswers(const CupsLibrary& cups) {
    http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(),
                                1, 5000, nullptr);
    if (http == nullptr) {
        return false;
    }
    cups.close(http);
    return true;
}

// Why the default queue cannot take a job now, or an empty string.
QString queueProblem(const CupsLibrary& cups, const DestPtr& dest) {
    if (!dest) {
        if (cups.lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
            cups.lastError() == IPP_STATUS_ERROR_INTERNAL || !schedulerAnswers(cups)) {
            return uiText("印刷サービス（CUPS）に接続できません。");
        }
        return uiText("既定のプリンターが設定されていません。");
    }
    const QString name = QString::fromUtf8(dest->name);
    if (option(cups, *dest, "printer-state") == QLatin1String("5")) {
        return uiText("プリンター「%1」は停止しています。").arg(name);
    }
    const QString accepting = option(cups, *dest, "printer-is-accepting-jobs");
    if (accepting == QLatin1String("false") || accepting == QLatin1String("0")) {
        return uiText("プリンター「%1」は印刷を受け付けていません。").arg(name);
    }
    return {};
}

// Paints the picture onto one landscape PDF page.
bool renderPage(QSize size, const std::function<void(QPainter&)>& paint, const QString& printerName,
                const QString& fileName, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setCreator(QStringLiteral("Vemra"));
    printer.setDocName(title);
    QPageSize pageSize = QPrinterInfo::printerInfo(printerName).defaultPageSize();
    if (!pageSize.isValid()) {
        pageSize = QPageSize(QPageSize::A4);
    }
    // Sizes are defined upright, but a custom size may already be wider than
    // tall; turning that one would stand the page on its end.
    const QSizeF definedSize = pageSize.size(QPageSize::Point);
    const QPageLayout::Orientation orientation =
        definedSize.width() > definedSize.height() ? QPageLayout::Portrait : QPageLayout::Landscape;
    printer.setPageLayout(QPageLayout(
        pageSize, orientation,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter));

    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale =
        std::min(printable.width() / size.width(), printable.height() / size.height());
    painter.translate((printable.width() - size.width() * scale) / 2.0,
                      (printable.height() - size.height() * scale) / 2.0);
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    paint(painter);
    return painter.end();
}

} // namespace

QString printToDefaultPrinter(QSize size, const std::function<void(QPainter&)>& paint,
                              const QString& jobTitle) {
    const CupsLibrary* cups = cupsLibrary();
    if (cups == nullptr) {
        return uiText("印刷サービス（CUPS）のライブラリ libcups2 がありません。");
    }
    const DestPtr dest(cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr), {cups});
    if (QString problem = queueProblem(*cups, dest); !problem.isEmpty()) {
        return problem;
    }

    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return uiText("印刷用の一時ファイルを作れません。");
    }
    const QString fileName = folder.filePath(QStringLiteral("vemra.pdf"));
    if (!renderPage(size, paint, QString::fromUtf8(dest->name), fileName, jobTitle)) {
        return uiText("印刷用のページを作れません。");
    }

    const int job =
        cups->printFile(CUPS_HTTP_DEFAULT, dest->name, fileName.toLocal8Bit().constData(),
                        jobTitle.toUtf8().constData(), 0, nullptr);
    if (job == 0) {
        return uiText("プリンター「%1」に送れませんでした（%2）。")
            .arg(QString::fromUtf8(dest->name), QString::fromUtf8(cups->lastErrorString()));
    }
    return {};
}

} // namespace vemra
