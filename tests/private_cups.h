// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A CUPS scheduler of the tests' own: cupsd started in a temporary folder,
// listening only on a socket in that folder, with a cups-pdf queue as its
// default printer. Clients reach it through CUPS_SERVER, so a scheduler of the
// machine, if there is one, is never asked or disturbed.
//
// cupsd and the cups-pdf backend must run as root, so the tests that use this
// skip themselves when the process is not root or the packages are missing.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "x_session.h"

#include <sys/types.h>

namespace vemra::test {

using ToolResult = test_support::CommandResult;

// Runs a program to completion in the C locale, with `environment` added to
// this process's environment (NAME=value entries replace any of the same name).
ToolResult runTool(const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {});

// The program's full path if it is installed (searched on PATH and in the sbin
// folders, where the CUPS administration tools live), empty otherwise.
std::string findTool(const std::string& name);

// Sets an environment variable for the life of the object, both for this
// process and for the CUPS client library in it, and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

    void set(const std::string& name, const std::string& value);
    void unset(const std::string& name);

private:
    void remember(const std::string& name);
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Makes the CUPS client library of this process talk to the scheduler named in
// CUPS_SERVER now: it reads the variable once and keeps the server and its
// connection until told to look again.
void reloadCupsClientSettings();

class PrivateCups {
public:
    // Why a private scheduler with a PDF queue cannot run here, or empty.
    static std::string unavailableReason();

    PrivateCups() = default;
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;
    // Stops the scheduler, removes the temporary folder and the queue's
    // cups-pdf configuration.
    ~PrivateCups();

    // Writes the configuration, starts cupsd and waits until it answers.
    // Returns an empty string on success, otherwise what went wrong.
    std::string start();

    // Adds a cups-pdf queue with a landscape A4 page and makes it the
    // scheduler's default. Its PDFs go to outputFolder().
    std::string addDefaultPdfQueue();
    // `cupsdisable`: the queue is stopped and holds new jobs.
    std::string stopQueue();
    // `cupsreject`: the queue refuses new jobs.
    std::string rejectJobs();
    // Stops the scheduler's process (SIGSTOP): clients that connect wait, as
    // with a scheduler that hangs. resume() lets it run again (SIGCONT).
    bool pause();
    bool resume();

    // The value of CUPS_SERVER that reaches this scheduler.
    std::string socketPath() const { return (m_folder / "cups.sock").string(); }
    const std::string& queueName() const { return m_queue; }
    std::filesystem::path outputFolder() const { return m_folder / "pdf"; }

    // Environment entries that point a client program at this scheduler.
    std::vector<std::string> clientEnvironment() const;

    // PDFs cups-pdf has written so far, by name.
    std::vector<std::filesystem::path> outputPdfs() const;
    // Documents of the jobs as they were submitted, kept by the scheduler
    // (file d<job>-001 in its request folder), oldest first.
    std::vector<std::filesystem::path> jobDocuments() const;

    // Waits until at least `count` jobs have completed and no job is pending,
    // then returns the output PDFs; empty if that did not happen in time.
    std::vector<std::filesystem::path> waitForOutput(std::size_t count,
                                                     std::chrono::seconds timeout) const;

    // The end of the scheduler's and the backend's logs, for failure messages.
    std::string logTail() const;

private:
    std::string admin(const std::vector<std::string>& args) const;
    std::size_t completedJobs() const;
    bool jobsPending() const;

    std::filesystem::path m_folder;
    pid_t m_cupsd = 0;
    std::string m_queue;
    std::filesystem::path m_backendConfig; // /etc/cups/cups-pdf-<queue>.conf
};

} // namespace vemra::test
