// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for tests that run the real program or other tools as child
// processes: running a command to completion, keeping a program running for
// the length of a test, and finding the program's window on an X display.
#pragma once

#include <QMargins>
#include <QRect>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vemra::test_support {

using namespace std::chrono_literals;

struct CommandResult {
    // The exit status, or -1 when the program could not be started or was killed.
    int exitCode = -1;
    std::string output;
};

enum class Capture {
    StandardOutput,
    OutputAndErrors, // standard error interleaved with standard output
};

// Runs a program found on PATH to completion and captures what it writes. With
// an environment (NAME=value entries), the program gets exactly that one instead
// of this process's.
CommandResult runCommand(const std::vector<std::string>& args,
                         Capture capture = Capture::StandardOutput,
                         const std::optional<std::vector<std::string>>& environment = {});

// The first group of the pattern's first match in the text, read as a whole number.
std::optional<int> matchInt(const std::string& text, const std::string& pattern);

// Polls the condition until it holds or the timeout passes; true if it held.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// A fresh folder under /tmp whose name starts with the prefix.
std::string makeTemporaryFolder(const std::string& prefix);

// A program running in the background for the length of a test; it is terminated
// when the object goes away, whether the test passed or failed.
class BackgroundProcess {
public:
    // With an output file, the program's standard output goes there.
    explicit BackgroundProcess(const std::vector<std::string>& args,
                               const std::string& outputFile = {});
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    ~BackgroundProcess();

    bool started() const { return m_pid > 0; }
    // The process's id, to signal it (e.g. to pause it with SIGSTOP).
    pid_t pid() const { return m_pid; }
    // Reaps the process once it has ended, so its pid is never signalled afterwards.
    bool isRunning();
    // The exit status once the program has ended by itself; empty while it runs or
    // when it was ended by a signal.
    std::optional<int> exitStatus() const { return m_exitStatus; }
    // Asks the program to end and waits for it; kills it if it does not.
    void stop();

private:
    pid_t m_pid = 0;
    std::optional<int> m_exitStatus;
};

// An X server resets when its last client disconnects: for a moment it refuses new
// connections, so a window manager started just after the previous one ended may fail
// to open the display. The first call opens a connection that stays until the test
// program ends, so that the display is never left without a client.
void holdDisplayOpen();

// The openbox configuration the tests use: the program's own placement is kept.
std::string writeOpenboxConfig(const std::string& folder);
// True once a window manager runs on the display, not just its leftover traces.
bool windowManagerIsUp();

// Window ids of the mapped windows titled "調節力Vemra": the program's own, and a
// message box of it if one is open.
std::vector<std::string> findVemraWindows();
// Window id of the mapped window titled "調節力Vemra", empty if there is none yet.
std::string findVemraWindow();
// Waits until the program shows its window and returns its id; empty when the
// timeout passes or the program ends first.
std::string waitForVemraWindow(BackgroundProcess& vemra, std::chrono::milliseconds timeout);

// Position on the screen and size of the window's client area.
std::optional<QRect> clientAreaOf(const std::string& windowId);

// The frame the window manager put around the window, from its
// _NET_FRAME_EXTENTS; empty while the window has none.
std::optional<QMargins> frameExtentsOf(const std::string& windowId);

} // namespace vemra::test_support
