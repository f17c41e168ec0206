// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "x_session.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vemra::test_support {

namespace {

// Builds a null-terminated argv whose pointers point into the strings of args, so the result is
// valid only while args lives unchanged. For example, {"xprop", "-root"} gives three entries, the
// last being nullptr.
std::vector<char*> toArgv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

} // namespace

// Returns the first capture group of the first match as an int, or nullopt when the pattern does
// not match. For example, "Width: 971" with "Width:\s+(\d+)" gives 971.
std::optional<int> matchInt(const std::string& text, const std::string& pattern) {
    std::smatch match;
    if (std::regex_search(text, match, std::regex(pattern))) {
        return std::stoi(match[1].str());
    }
    return std::nullopt;
}

// Runs a command to completion and collects its standard output, plus standard error when
// OutputAndErrors is asked for, through one pipe. A given environment replaces the inherited one
// entirely.
CommandResult runCommand(const std::vector<std::string>& args, Capture capture,
                         const std::optional<std::vector<std::string>>& environment) {
    int pipeFds[2];
    if (args.empty() || pipe(pipeFds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (capture == Capture::OutputAndErrors) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    }
    // The child closes its copies of both pipe ends after the dup2, so the duplicated descriptors
    // are its only writers.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv = toArgv(args);
    std::vector<char*> envp = environment ? toArgv(*environment) : std::vector<char*>{};
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(),
                                        environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading; otherwise read never sees end of file and
    // the loop below blocks forever.
    close(pipeFds[1]);

    CommandResult result;
    char buffer[4096];
    ssize_t n = 0;
    while (spawnError == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    // exitCode is set only for a normal exit. A child killed by a signal leaves it as
    // CommandResult's default.
    if (spawnError == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    // On a failed spawn nothing was read or waited for, and the output carries a message naming
    // the command instead.
    if (spawnError != 0) {
        result.output = "could not start " + args.front();
    }
    return result;
}

// The condition is checked before the deadline, so it runs at least once even with a zero timeout.
// It is then polled every 100 ms, about 200 times for 20 s. The result is true as soon as it
// holds.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

std::string makeTemporaryFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "XXXXXX";
    // mkdtemp replaces the six X characters in place, so pattern becomes the created folder's
    // path. On failure an empty string is returned.
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& args,
                                     const std::string& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an output file, standard output is opened truncated in the child; otherwise it is
    // inherited.
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    std::vector<char*> argv = toArgv(args);
    if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        // A pid of 0 marks a process that never started, which isRunning and stop then treat as
        // not running.
        m_pid = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
}

BackgroundProcess::~BackgroundProcess() {
    stop();
}

bool BackgroundProcess::isRunning() {
    if (m_pid <= 0) {
        return false;
    }
    int status = 0;
    // WNOHANG returns 0 while the child is still alive. Any other result means it was reaped or
    // cannot be waited for, so the pid is cleared and the process is not waited on again.
    if (waitpid(m_pid, &status, WNOHANG) == 0) {
        return true;
    }
    if (WIFEXITED(status)) {
        m_exitStatus = WEXITSTATUS(status);
    }
    m_pid = 0;
    return false;
}

void BackgroundProcess::stop() {
    if (!isRunning()) {
        return;
    }
    kill(m_pid, SIGTERM);
    // The process gets 3 s to end on SIGTERM. After that, SIGKILL and a blocking waitpid reap it,
    // so no zombie is left.
    if (!waitFor([this] { return !isRunning(); }, 3s)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }
}

// Being static, the holder is started by the first call only and stopped by its destructor when
// the program exits.
void holdDisplayOpen() {
    // xprop watching a root window property keeps its connection until it is terminated,
    // here when the test program exits.
    static BackgroundProcess holder({"xprop", "-root", "-spy", "_NET_SUPPORTING_WM_CHECK"},
                                    "/dev/null");
}

std::string writeOpenboxConfig(const std::string& folder) {
    // openbox centres new windows by default; turn that off so that the program's own
    // placement is what the tests see.
    const std::string config = folder + "/openbox-rc.xml";
    std::ofstream(config) << "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
                             "<placement><center>no</center></placement>"
                             "</openbox_config>\n";
    return config;
}

bool windowManagerIsUp() {
    // The root window keeps the property after a window manager has gone, naming a
    // window that no longer exists; a running one's check window names itself.
    std::smatch match;
    const std::string root = runCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output;
    if (!std::regex_search(root, match, std::regex("window id # (0x[0-9a-fA-F]+)"))) {
        return false;
    }
    const std::string id = match[1].str();
    const CommandResult check = runCommand({"xprop", "-id", id, "_NET_SUPPORTING_WM_CHECK"});
    // Both the lookup's success and the check window naming itself are required, per the comment
    // above.
    return check.exitCode == 0 && check.output.find(id) != std::string::npos;
}

std::vector<std::string> findVemraWindows() {
    // The anchored pattern matches the exact visible window title only. A nonzero exit, as when
    // nothing matches, gives an empty list; otherwise each non-empty output line is one window id.
    const CommandResult found =
        runCommand({"xdotool", "search", "--onlyvisible", "--name", "^調節力Vemra$"});
    std::vector<std::string> ids;
    if (found.exitCode != 0) {
        return ids;
    }
    std::istringstream lines(found.output);
    std::string id;
    while (std::getline(lines, id)) {
        if (!id.empty()) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::string findVemraWindow() {
    const std::vector<std::string> ids = findVemraWindows();
    return ids.empty() ? std::string() : ids.front();
}

std::string waitForVemraWindow(BackgroundProcess& vemra, std::chrono::milliseconds timeout) {
    std::string id;
    waitFor(
        [&] {
            id = findVemraWindow();
            // Waiting also ends when the program has exited, so a crash returns an empty id at
            // once rather than after the full timeout.
            return !id.empty() || !vemra.isRunning();
        },
        timeout);
    return id;
}

std::optional<QRect> clientAreaOf(const std::string& windowId) {
    const std::string info = runCommand({"xwininfo", "-id", windowId}).output;
    const auto x = matchInt(info, R"(Absolute upper-left X:\s+(-?\d+))");
    const auto y = matchInt(info, R"(Absolute upper-left Y:\s+(-?\d+))");
    // Requiring the label at the start of a line keeps it from matching a label that appears
    // inside another line. The rectangle is the client area only, without the frame.
    const auto width = matchInt(info, R"(\n\s*Width:\s+(\d+))");
    const auto height = matchInt(info, R"(\n\s*Height:\s+(\d+))");
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return QRect(*x, *y, *width, *height);
}

std::optional<QMargins> frameExtentsOf(const std::string& windowId) {
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const std::string extents = runCommand({"xprop", "-id", windowId, "_NET_FRAME_EXTENTS"}).output;
    std::smatch match;
    if (!std::regex_search(extents, match, std::regex(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))"))) {
        return std::nullopt;
    }
    // The property lists left, right, top, bottom, while QMargins takes left, top, right, bottom,
    // hence groups 1, 3, 2, 4. For example, "= 1, 1, 24, 4" gives QMargins(1, 24, 1, 4).
    return QMargins(std::stoi(match[1].str()), std::stoi(match[3].str()), std::stoi(match[2].str()),
                    std::stoi(match[4].str()));
}

} // namespace vemra::test_support
