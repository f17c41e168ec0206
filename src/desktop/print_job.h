// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One print job on its way to CUPS, at most one at a time. The page is
// painted into a PDF on the GUI thread beforehand; the job takes the PDF from
// there and a thread of its own does all the talking to the print service, so
// a scheduler that keeps the program waiting never holds up the window.
#pragma once

#include "window_printer.h"

#include <QObject>

#include <chrono>
#include <memory>

class QTemporaryDir;

namespace vemra {

class PrintJob : public QObject {
    Q_OBJECT
public:
    // How long the end of the program waits for a job still on its way before
    // it lets the job go unprinted.
    static constexpr std::chrono::milliseconds ExitGrace{2000};

    explicit PrintJob(QObject* parent = nullptr);
    // Waits up to ExitGrace for a job in flight, then abandons it: its thread
    // runs on in the print library until the process ends, but never reports
    // back; the job's PDF and its folder are removed either way.
    ~PrintJob() override;

    // A folder of the job's own for the PDF; null if none can be made.
    static std::unique_ptr<QTemporaryDir> makeFolder();

    // Whether a job is on its way now.
    bool busy() const { return m_shared != nullptr; }

    // Submits `pdf`, which lies in `folder`, on a worker thread. Returns false,
    // and does nothing, while another job is on its way.
    bool start(std::unique_ptr<QTemporaryDir> folder, const QString& pdf,
               PrintDestination destination, const QString& title);

signals:
    // The job has gone to the printer, or failed; `problem` says why in
    // Japanese, empty when the scheduler accepted it. Emitted on the GUI thread.
    void finished(const QString& problem);

private:
    struct Shared;
    void deliver(const PrintOutcome& outcome);

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace vemra
