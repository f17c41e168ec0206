// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_printer.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "cups_library.h"
#include "language_settings.h"

#include <memory>

namespace vemra {

namespace {

// The same margin is used on all four sides of the print page, in millimetres.
constexpr double MarginMillimetres = 10.0;
// Dots per inch of the PDF's coordinates: fine enough that hairlines and the
// scale's ticks land where they belong.
constexpr int PdfResolution = 1200;

// Frees the one destination returned by getNamedDest through the loaded library. It holds the
// library pointer because the functions are reached through it.
struct DestDeleter {
    const CupsLibrary* cups;
    void operator()(cups_dest_t* dest) const { cups->freeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

// A missing option becomes an empty string, so the comparisons below simply fail instead of
// reading a null pointer.
std::string option(const CupsLibrary& cups, const cups_dest_t& dest, const char* name) {
    const char* value = cups.getOption(name, dest.num_options, dest.options);
    return value != nullptr ? value : "";
}

// Whether the print service answers at all. Asked for a printer, CUPS reports
// "not found" both when it has no such printer and when it cannot be reached.
bool schedulerAnswers(const CupsLibrary& cups) {
    // Opens a connection with a 5000 ms timeout only to see whether the scheduler answers, then
    // closes it.
    http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(),
                                1, 5000, nullptr);
    if (http == nullptr) {
        return false;
    }
    cups.close(http);
    return true;
}

// Why the queue cannot take a job now, or no problem.
PrintOutcome queueProblem(const CupsLibrary& cups, const DestPtr& dest, const std::string& wanted) {
    // A null destination means the lookup failed. Service-unavailable or internal errors, or a
    // failed connection, are reported as no scheduler. Otherwise an empty name means the default
    // printer was asked for, and any other name means that printer is missing.
    if (!dest) {
        if (cups.lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
            cups.lastError() == IPP_STATUS_ERROR_INTERNAL || !schedulerAnswers(cups)) {
            return {PrintOutcome::Problem::NoScheduler, wanted, {}};
        }
        return {wanted.empty() ? PrintOutcome::Problem::NoDefaultPrinter
                               : PrintOutcome::Problem::NoSuchPrinter,
                wanted,
                {}};
    }
    const std::string name = dest->name;
    // "5" is the IPP printer-state value for a stopped queue. A stopped queue is reported before
    // the accepting-jobs check.
    if (option(cups, *dest, "printer-state") == "5") {
        return {PrintOutcome::Problem::Stopped, name, {}};
    }
    const std::string accepting = option(cups, *dest, "printer-is-accepting-jobs");
    // Both textual and numeric false values are accepted as meaning the queue rejects jobs.
    if (accepting == "false" || accepting == "0") {
        return {PrintOutcome::Problem::Rejecting, name, {}};
    }
    return {PrintOutcome::Problem::None, name, {}};
}

} // namespace

QString problemText(const PrintOutcome& outcome) {
    const QString printer = QString::fromStdString(outcome.printer);
    switch (outcome.problem) {
    case PrintOutcome::Problem::None:
        return {};
    case PrintOutcome::Problem::NoLibrary:
        return uiText("印刷サービス（CUPS）のライブラリ libcups2 がありません。");
    case PrintOutcome::Problem::NoScheduler:
        return uiText("印刷サービス（CUPS）に接続できません。");
    case PrintOutcome::Problem::NoDefaultPrinter:
        return uiText("既定のプリンターが設定されていません。");
    case PrintOutcome::Problem::NoSuchPrinter:
        return uiText("プリンター「%1」が見つかりません。").arg(printer);
    case PrintOutcome::Problem::Stopped:
        return uiText("プリンター「%1」は停止しています。").arg(printer);
    case PrintOutcome::Problem::Rejecting:
        return uiText("プリンター「%1」は印刷を受け付けていません。").arg(printer);
    case PrintOutcome::Problem::NoTemporaryFile:
        return uiText("印刷用の一時ファイルを作れません。");
    case PrintOutcome::Problem::NoPage:
        return uiText("印刷用のページを作れません。");
    case PrintOutcome::Problem::NotSent:
        return uiText("プリンター「%1」に送れませんでした（%2）。")
            .arg(printer, QString::fromStdString(outcome.detail));
    }
    // Reached only for a value outside the listed problems; it yields no text.
    return {};
}

QString notPrintedMessage(const QString& problem) {
    return uiText("印刷できませんでした。\n%1").arg(problem);
}

QString printJobInFlightNotice() {
    return uiText("印刷中です。プリンターに送っています…");
}

QPageLayout defaultPageLayout() {
    // Letter is used in US-imperial locales and A4 everywhere else. The page is always landscape.
    const QPageSize size(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                             ? QPageSize::Letter
                             : QPageSize::A4);
    return {size, QPageLayout::Landscape,
            QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
            QPageLayout::Millimeter};
}

bool paintOnPage(QPagedPaintDevice& device, QSize size,
                 const std::function<void(QPainter&)>& paint) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // The printable area is taken in device pixels at the device's own resolution, with the
    // margins already excluded.
    const QRectF printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Uniform scale and centring. For example, with a 1000×700 area and an 800×400 picture, the
    // scale is min(1.25, 1.75) = 1.25, giving 1000×500 shifted down by 100.
    const double scale =
        std::min(printable.width() / size.width(), printable.height() / size.height());
    painter.translate((printable.width() - size.width() * scale) / 2.0,
                      (printable.height() - size.height() * scale) / 2.0);
    painter.scale(scale, scale);
    // The clip is set after scaling, so it is in the picture's own pixels and cuts off anything
    // drawn beyond `size`.
    painter.setClipRect(QRect(QPoint(0, 0), size));
    paint(painter);
    // The result of end() is returned, so a failure while finishing the page reaches the caller.
    return painter.end();
}

bool writePdfPage(const QString& fileName, const QPageLayout& layout, QSize size,
                  const std::function<void(QPainter&)>& paint, const QString& title) {
    QPdfWriter pdf(fileName);
    // Set before painting, because paintOnPage reads the device's logical resolution to size the
    // printable area.
    pdf.setResolution(PdfResolution);
    pdf.setCreator(QStringLiteral("Vemra"));
    pdf.setTitle(title);
    // If the layout is refused, nothing is painted and false is returned.
    if (!pdf.setPageLayout(layout)) {
        return false;
    }
    return paintOnPage(pdf, size, paint);
}

PrintOutcome submitPdf(const std::string& fileName, const PrintDestination& destination,
                       const std::string& title) {
    const CupsLibrary* cups = cupsLibrary();
    if (cups == nullptr) {
        // A null library means libcups could not be used, so no other check is attempted.
        return {PrintOutcome::Problem::NoLibrary, destination.printer, {}};
    }
    // A null name asks CUPS for the default destination.
    const DestPtr dest(
        cups->getNamedDest(CUPS_HTTP_DEFAULT,
                           destination.printer.empty() ? nullptr : destination.printer.c_str(),
                           nullptr),
        {cups});
    PrintOutcome outcome = queueProblem(*cups, dest, destination.printer);
    if (outcome.problem != PrintOutcome::Problem::None) {
        return outcome;
    }

    std::vector<cups_option_t> options;
    options.reserve(destination.options.size());
    for (const auto& [name, value] : destination.options) {
        // cups_option_t holds non-const pointers, so the strings are cast. They point into
        // `destination`, which outlives the printFile call below.
        options.push_back({const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
    }
    const int job = cups->printFile(CUPS_HTTP_DEFAULT, dest->name, fileName.c_str(), title.c_str(),
                                    static_cast<int>(options.size()), options.data());
    // A job id of 0 means submission failed. The detail then takes CUPS's last error string, or
    // stays empty if there is none.
    if (job == 0) {
        outcome.problem = PrintOutcome::Problem::NotSent;
        const char* why = cups->lastErrorString();
        outcome.detail = why != nullptr ? why : "";
    }
    return outcome;
}

} // namespace vemra
