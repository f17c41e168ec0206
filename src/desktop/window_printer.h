// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Prints an image of the window as one landscape page: the window is painted
// into a PDF at high resolution, so lines and bars stay sharp and texts stay
// text, and the PDF goes to CUPS.
//
// Painting happens on the GUI thread and never asks the print service
// anything; submitting talks to CUPS, which may take as long as the scheduler
// keeps it waiting, and so runs on a worker thread (print_job.h).
#pragma once

#include <QPageLayout>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace vemra {

// Where a page goes: a queue by name (empty: the default printer) and the job
// options CUPS is given, as name and value.
struct PrintDestination {
    std::string printer;
    std::vector<std::pair<std::string, std::string>> options;
};

// Why a page was not printed. Filled in on the worker thread, so it holds no
// Qt types; problemText turns it into words.
struct PrintOutcome {
    enum class Problem {
        None,
        NoLibrary,
        NoScheduler,
        NoDefaultPrinter,
        NoSuchPrinter,
        Stopped,
        Rejecting,
        NoTemporaryFile,
        NoPage,
        NotSent,
    };
    Problem problem = Problem::None;
    std::string printer; // the queue concerned, when known
    std::string detail;  // CUPS's own words, when it gave any
};

// In Japanese, why the page could not be printed; empty when it was.
QString problemText(const PrintOutcome& outcome);
// The message for a page that was not printed, with the reason.
QString notPrintedMessage(const QString& problem);
// What the PRINT button says while a job is on its way.
QString printJobInFlightNotice();

// Landscape A4 (Letter where the locale measures in inches) with 10 mm
// margins: the page for PRINT, chosen without asking the print service.
QPageLayout defaultPageLayout();

// Paints a picture of `size` logical pixels onto one page of `device`,
// scaled to fit its printable area and centred.
bool paintOnPage(QPagedPaintDevice& device, QSize size,
                 const std::function<void(QPainter&)>& paint);

// Writes one PDF page with the picture on it. Never talks to CUPS.
bool writePdfPage(const QString& fileName, const QPageLayout& layout, QSize size,
                  const std::function<void(QPainter&)>& paint, const QString& title);

// Checks that the queue takes jobs and submits the PDF to it. Blocks for as
// long as the scheduler does; safe on any thread, and touches no Qt object.
PrintOutcome submitPdf(const std::string& fileName, const PrintDestination& destination,
                       const std::string& title);

} // namespace vemra
