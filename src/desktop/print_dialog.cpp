// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing with the standard print dialog: the user picks the printer, the
// paper and the number of copies; the page is the same picture of the window
// as PRINT gives, scaled to fit the chosen paper and centred.

#include "main_window.h"

#include "print_job.h"
#include "window_image.h"
#include "window_printer.h"

#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>

namespace vemra {

namespace {

// The job options the dialog's CUPS pages (job options, printer properties)
// leave in the print engine, as name, value, name, value… Qt keeps them under
// this key of its CUPS print engine.
constexpr auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The settings of the dialog, as CUPS job options: what Qt's own CUPS engine
// would send with a page it printed.
std::vector<std::pair<std::string, std::string>> jobOptions(QPrinter& printer) {
    std::vector<std::pair<std::string, std::string>> options;
    const QString media = printer.pageLayout().pageSize().key();
    if (!media.isEmpty()) {
        options.emplace_back("media", media.toStdString());
    }
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", std::to_string(printer.copyCount()));
        if (printer.collateCopies()) {
            options.emplace_back("Collate", "True");
        }
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", printer.pageLayout().orientation() == QPageLayout::Portrait
                                          ? "two-sided-long-edge"
                                          : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (printer.colorMode() == QPrinter::GrayScale) {
        options.emplace_back("print-color-mode", "monochrome");
    }
    const QStringList cups = printer.printEngine()->property(CupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < cups.size(); i += 2) {
        options.emplace_back(cups.at(i).toStdString(), cups.at(i + 1).toStdString());
    }
    return options;
}

} // namespace

void MainWindow::printWithDialog() {
    if (printJobInFlight()) {
        return; // one job at a time, as with PRINT
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    printer.setCreator(QStringLiteral("Vemra"));
    // The window is wider than tall; the dialog offers the printer's own paper
    // turned that way.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    // One page: no page range, no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    printOn(printer);
}

void MainWindow::printOn(QPrinter& printer) {
    if (printJobInFlight()) {
        return;
    }
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // Printing to a file: Qt writes the PDF itself and no print service is asked.
        if (!paintOnPage(printer, size(),
                         [this](QPainter& painter) { paintWindow(painter, *this); })) {
            reportPrintProblem(problemText({PrintOutcome::Problem::NoPage, {}, {}}));
        }
        return;
    }
    // Painted on the QPrinter itself, the page would go to the printer through
    // Qt's CUPS engine on this thread as painting ends, and keep the window
    // waiting on the scheduler: it takes the same way as PRINT's page instead.
    submitPage(printer.pageLayout(), {printer.printerName().toStdString(), jobOptions(printer)});
}

} // namespace vemra
