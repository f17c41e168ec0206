// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "print_job.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vemra {

// What the GUI thread and the worker share. The worker holds its own
// reference, so this outlives an abandoned job's PrintJob.
struct PrintJob::Shared {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    // Null once the PrintJob has let the job go: the worker then reports to
    // nobody.
    PrintJob* receiver = nullptr;
};

PrintJob::PrintJob(QObject* parent)
    : QObject(parent) {}

PrintJob::~PrintJob() {
    if (m_shared) {
        std::unique_lock lock(m_shared->mutex);
        m_shared->done.wait_for(lock, ExitGrace, [this] { return m_shared->finished; });
        m_shared->receiver = nullptr;
    }
    // m_folder goes with its PDF.
}

std::unique_ptr<QTemporaryDir> PrintJob::makeFolder() {
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        return nullptr;
    }
    return folder;
}

bool PrintJob::start(std::unique_ptr<QTemporaryDir> folder, const QString& pdf,
                     PrintDestination destination, const QString& title) {
    if (busy()) {
        return false;
    }
    m_folder = std::move(folder);
    m_shared = std::make_shared<Shared>();
    m_shared->receiver = this;
    // A thread for each job: CUPS keeps its server and connection per thread,
    // so each job reads the settings afresh, as a separate program would.
    std::thread([shared = m_shared, file = QFile::encodeName(pdf).toStdString(),
                 destination = std::move(destination), title = title.toStdString()] {
        const PrintOutcome outcome = submitPdf(file, destination, title);
        const std::lock_guard lock(shared->mutex);
        shared->finished = true;
        if (PrintJob* receiver = shared->receiver) {
            // Queued to the GUI thread; dropped there if the receiver is
            // destroyed before it runs.
            QMetaObject::invokeMethod(
                receiver, [receiver, outcome] { receiver->deliver(outcome); },
                Qt::QueuedConnection);
        }
        shared->done.notify_all();
    }).detach();
    return true;
}

void PrintJob::deliver(const PrintOutcome& outcome) {
    m_shared.reset();
    m_folder.reset();
    emit finished(problemText(outcome));
}

} // namespace vemra
