// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_cups.h"

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The process's own environment: mergedEnvironment copies it, and start() passes it unchanged to
// cupsd through posix_spawn.
extern char** environ;

namespace vemra::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Debian's places for the scheduler's helpers and the PDF printer.
const fs::path CupsServerBin = "/usr/lib/cups";
const fs::path CupsDataDir = "/usr/share/cups";
// unavailableReason() requires this backend to be an executable regular file and the PPD below to
// exist before any test starts a scheduler.
const fs::path CupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
const fs::path CupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf reads the configuration of a queue whose device is cups-pdf:/<name>
// from here; the folder is compiled into the backend.
const fs::path CupsPdfConfigFolder = "/etc/cups";

// Landscape A4 in points. With the PPD's portrait A4 the backend would turn a
// landscape document onto a portrait page.
constexpr const char* LandscapePageSize = "Custom.842x595";

// start() asks lpstat about every 100 ms until this runs out. With lpstat's own run time added,
// that is at most about 200 attempts.
constexpr auto SchedulerStartTimeout = 20s;
// After SIGTERM the destructor checks every 50 ms for this long before it falls back to SIGKILL.
constexpr auto SchedulerStopTimeout = 10s;

// The environment of this process with `changes` applied: "NAME=value"
// replaces or adds, a bare "NAME" removes.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes) {
    // A map gives each name exactly one entry and sorts the result by name. Entries in environ
    // without '=' are dropped.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    // Changes apply in order, so a later entry wins. For example, {"LANGUAGE", "LANGUAGE=de"} ends
    // with LANGUAGE=de, and a bare name that is not set erases nothing.
    for (const std::string& change : changes) {
        const auto equals = change.find('=');
        if (equals == std::string::npos) {
            variables.erase(change);
        } else {
            variables[change.substr(0, equals)] = change.substr(equals + 1);
        }
    }
    std::vector<std::string> merged;
    for (const auto& [name, value] : variables) {
        merged.push_back(name + "=" + value);
    }
    return merged;
}

// The pointers point into the strings' own buffers, so `strings` must outlive the result and stay
// unchanged. The trailing nullptr ends the list, as argv requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& text : strings) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// access() also grants X_OK on searchable folders, so the regular-file test keeps a folder named
// like the tool from matching.
bool isExecutable(const fs::path& path) {
    return access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path);
}

// A file that cannot be opened yields an empty string, so logs that do not exist yet read as
// empty.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps a sliding window of at most `count` lines, and every returned line ends in "\n". For
// example, "a\nb\nc" with count 2 gives "b\nc\n", and count 0 gives "".
std::string lastLines(const std::string& text, std::size_t count) {
    std::deque<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (lines.size() > count) {
            lines.pop_front();
        }
    }
    std::string result;
    for (const std::string& line : lines) {
        result += line + "\n";
    }
    return result;
}

// compare() over prefix.size() characters matches only lines that begin with the prefix, and a
// shorter line compares unequal. An empty prefix counts every line.
std::size_t countLinesStartingWith(const std::string& text, const std::string& prefix) {
    std::size_t count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            ++count;
        }
    }
    return count;
}

// WNOHANG returns 0 while the child still runs. Once it has ended, the call reaps it, and later
// calls fail, so they too report it as not running.
bool processRunning(pid_t pid) {
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

} // namespace

ToolResult runTool(const std::vector<std::string>& args,
                   const std::vector<std::string>& environment) {
    // The C locale keeps tool messages in English, which start() relies on when it matches
    // "scheduler is running". The caller's entries come afterwards, so they can override both of
    // these.
    std::vector<std::string> changes{"LC_ALL=C", "LANGUAGE"};
    changes.insert(changes.end(), environment.begin(), environment.end());
    return test_support::runCommand(args, test_support::Capture::OutputAndErrors,
                                    mergedEnvironment(changes));
}

std::string findTool(const std::string& name) {
    std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The sbin and bin folders are appended after PATH, so cupsd and lpadmin are found even when
    // PATH leaves them out. Empty entries are skipped rather than taken as the current folder.
    path += ":/usr/local/sbin:/usr/sbin:/sbin:/usr/bin:/bin";
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && isExecutable(fs::path(folder) / name)) {
            return (fs::path(folder) / name).string();
        }
    }
    return {};
}

// --- Environment --------------------------------------------------------------

void reloadCupsClientSettings() {
    // Forgets the server and closes the cached connection; the next call
    // reads CUPS_SERVER again.
    cupsSetServer(nullptr);
}

// Restoring in reverse order undoes repeated changes correctly. After set(A,"1") and set(A,"2"),
// m_saved holds (A, original) and (A, "1"), so A is set to "1" first and then back to its original
// value.
ScopedEnvironment::~ScopedEnvironment() {
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second) {
            setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            unsetenv(it->first.c_str());
        }
    }
    reloadCupsClientSettings();
}

// Stores nullopt for a variable that was unset, so the destructor removes it instead of setting it
// to an empty value.
void ScopedEnvironment::remember(const std::string& name) {
    const char* old = std::getenv(name.c_str());
    m_saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
}

void ScopedEnvironment::set(const std::string& name, const std::string& value) {
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
    // Each change is followed by a reload, so a changed CUPS_SERVER takes effect for this
    // process's next CUPS call.
    reloadCupsClientSettings();
}

void ScopedEnvironment::unset(const std::string& name) {
    remember(name);
    unsetenv(name.c_str());
    reloadCupsClientSettings();
}

// --- The scheduler ------------------------------------------------------------

std::string PrivateCups::unavailableReason() {
    if (geteuid() != 0) {
        return "needs root: cupsd runs its filters as user lp only when started by root, "
               "and the cups-pdf backend writes PDFs only when it runs as root";
    }
    std::string missing;
    // Gathers every missing tool into one message, for example " lpadmin lpstat", instead of
    // stopping at the first.
    for (const char* tool : {"cupsd", "lpadmin", "lpstat", "cupsdisable", "cupsreject"}) {
        if (findTool(tool).empty()) {
            missing += std::string(" ") + tool;
        }
    }
    if (!missing.empty()) {
        return "CUPS is not installed (missing" + missing +
               "; Debian packages cups, cups-client, cups-bsd)";
    }
    if (!isExecutable(CupsPdfBackend) || !fs::exists(CupsPdfPpd) ||
        !fs::is_directory(CupsPdfConfigFolder)) {
        return "the cups-pdf backend is not installed (Debian package printer-driver-cups-pdf)";
    }
    // Unlike the CUPS tools, this check reports only the first missing poppler program.
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
        if (findTool(tool).empty()) {
            return std::string("poppler-utils is not installed (no ") + tool + ")";
        }
    }
    return {};
}

PrivateCups::~PrivateCups() {
    if (m_cupsd > 0) {
        kill(m_cupsd, SIGCONT); // a paused scheduler would not see SIGTERM
        kill(m_cupsd, SIGTERM);
        // The deadline bounds a graceful stop. A scheduler still running after it is killed, and
        // the blocking waitpid then reaps it.
        const auto deadline = std::chrono::steady_clock::now() + SchedulerStopTimeout;
        while (processRunning(m_cupsd) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
        }
        if (processRunning(m_cupsd)) {
            kill(m_cupsd, SIGKILL);
            waitpid(m_cupsd, nullptr, 0);
        }
    }
    // Cleanup errors are ignored, so the destructor never throws.
    std::error_code ignored;
    // The backend configuration lives in /etc/cups, outside the temporary folder, so it has to be
    // removed separately.
    if (!m_backendConfig.empty()) {
        fs::remove(m_backendConfig, ignored);
    }
    // Setting VEMRA_KEEP_CUPS_FOLDER leaves the logs, PDFs and spool behind for inspection.
    if (!m_folder.empty() && std::getenv("VEMRA_KEEP_CUPS_FOLDER") == nullptr) {
        fs::remove_all(m_folder, ignored);
    }
}

bool PrivateCups::pause() {
    // SIGSTOP cannot be caught or ignored, so the scheduler freezes. Returns false if the
    // scheduler never started or kill() fails.
    return m_cupsd > 0 && kill(m_cupsd, SIGSTOP) == 0;
}

bool PrivateCups::resume() {
    return m_cupsd > 0 && kill(m_cupsd, SIGCONT) == 0;
}

std::string PrivateCups::start() {
    // mkdtemp overwrites the XXXXXX in place, so `pattern` then holds the created folder's name.
    char pattern[] = "/tmp/vemra_cups_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return "cannot create a temporary folder";
    }
    m_folder = pattern;
    // The scheduler hands jobs to filters that run as lp: they must reach the
    // folder, and the temporary folder must be open to them.
    chmod(m_folder.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "tmp", "pdf"}) {
        // Without an error_code argument, create_directory throws if a folder cannot be made.
        fs::create_directory(m_folder / sub);
    }
    // World-writable with the sticky bit, as for /tmp, so lp filters can create files there but
    // cannot remove other users' files.
    chmod((m_folder / "tmp").c_str(), 01777);

    const std::string dir = m_folder.string();
    // Each temporary ofstream is flushed and closed at the end of its statement, so both files are
    // complete before cupsd reads them. Listening only on the folder's socket keeps the scheduler
    // off the network.
    std::ofstream(m_folder / "cupsd.conf")
        << "Listen " << socketPath() << "\n"
        << "LogLevel debug\n"
        << "WebInterface No\n"
        << "Browsing No\n"
        << "DefaultShared No\n"
        // Keeps each job's document as submitted, so that the tests can read
        // the PDF the program produced.
        << "PreserveJobFiles Yes\n"
        << "ErrorPolicy abort-job\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
        // Anyone on the socket may administer: root is not in the system group.
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // Every writable path points into the temporary folder. Only the helper programs and the data
    // files come from the system installation.
    std::ofstream(m_folder / "cups-files.conf") << "ServerRoot " << dir << "\n"
                                                << "RequestRoot " << dir << "/spool\n"
                                                << "CacheDir " << dir << "/cache\n"
                                                << "StateDir " << dir << "/state\n"
                                                << "TempDir " << dir << "/tmp\n"
                                                << "ErrorLog " << dir << "/error_log\n"
                                                << "AccessLog " << dir << "/access_log\n"
                                                << "PageLog " << dir << "/page_log\n"
                                                << "Printcap " << dir << "/printcap\n"
                                                << "ServerBin " << CupsServerBin.string() << "\n"
                                                << "DataDir " << CupsDataDir.string() << "\n"
                                                << "User lp\n"
                                                << "Group lp\n"
                                                << "SystemGroup lpadmin\n";

    const std::string cupsd = findTool("cupsd");
    // -f keeps cupsd in the foreground, so m_cupsd is the scheduler itself, and it is what
    // pause(), resume() and the destructor signal.
    std::vector<std::string> args{cupsd, "-f",
                                  "-c",  (m_folder / "cupsd.conf").string(),
                                  "-s",  (m_folder / "cups-files.conf").string()};
    // `args` owns the strings behind argv and must stay alive until posix_spawn returns.
    std::vector<char*> argv = pointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = (m_folder / "cupsd.out").string();
    // The child's stdout goes to cupsd.out, truncated on each start. Stderr is duplicated onto it
    // below, so logTail() reads both from one file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int spawnError =
        posix_spawn(&m_cupsd, cupsd.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
        // Resetting the pid to 0 keeps the destructor, pause() and resume() from signalling a
        // process that does not exist.
        m_cupsd = 0;
        return "cannot start " + cupsd + ": " + std::generic_category().message(spawnError);
    }

    const auto deadline = std::chrono::steady_clock::now() + SchedulerStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // An early exit usually means a configuration error. processRunning has already reaped the
        // process, so the pid is cleared.
        if (!processRunning(m_cupsd)) {
            m_cupsd = 0;
            return "cupsd ended at once:\n" + logTail();
        }
        // `lpstat -r` reports whether a scheduler answers. The English text it prints is
        // guaranteed by runTool's C locale.
        const ToolResult status = runTool({findTool("lpstat"), "-r"}, clientEnvironment());
        if (status.output.find("scheduler is running") != std::string::npos) {
            return {};
        }
        std::this_thread::sleep_for(100ms);
    }
    // On a timeout m_cupsd stays set, so the destructor still stops the process.
    return "cupsd did not answer on " + socketPath() + ":\n" + logTail();
}

// In the merged environment, the bare names remove LPDEST and PRINTER.
std::vector<std::string> PrivateCups::clientEnvironment() const {
    // LPDEST and PRINTER would override the scheduler's default printer.
    return {"CUPS_SERVER=" + socketPath(), "LPDEST", "PRINTER"};
}

std::string PrivateCups::admin(const std::vector<std::string>& args) const {
    std::vector<std::string> command = args;
    // The first element is a tool name, which is replaced by its full path. The error message
    // below echoes the name as given, for example "cupsreject q failed (1): ...".
    command.front() = findTool(command.front());
    const ToolResult result = runTool(command, clientEnvironment());
    if (result.exitCode == 0) {
        return {};
    }
    std::string line;
    for (const std::string& arg : args) {
        line += arg + " ";
    }
    return line + "failed (" + std::to_string(result.exitCode) + "): " + result.output;
}

std::string PrivateCups::addDefaultPdfQueue() {
    // The counter keeps queue names distinct within this process, and the pid keeps them apart
    // across processes sharing /etc/cups. For example, the first queue of pid 4242 is
    // vemra_print_4242_1.
    static std::atomic<int> counter{0};
    m_queue = "vemra_print_" + std::to_string(getpid()) + "_" + std::to_string(++counter);

    // Everything the backend writes stays in this folder.
    m_backendConfig = CupsPdfConfigFolder / ("cups-pdf-" + m_queue + ".conf");
    const std::string dir = m_folder.string();
    std::ofstream(m_backendConfig) << "Out " << dir << "/pdf\n"
                                   << "AnonDirName " << dir << "/pdf\n"
                                   << "Spool " << dir << "/cups-pdf-spool\n"
                                   << "Log " << dir << "\n"
                                   << "LogType 7\n"
                                   << "Grp lp\n";
    // The stream's state goes unchecked, so the file's existence is the only check that the write
    // to /etc/cups succeeded.
    if (!fs::exists(m_backendConfig)) {
        return "cannot write " + m_backendConfig.string();
    }

    // The device cups-pdf:/<name> makes the backend read cups-pdf-<name>.conf.
    if (std::string error = admin({"lpadmin", "-p", m_queue, "-v", "cups-pdf:/" + m_queue, "-P",
                                   CupsPdfPpd.string(), "-E", "-o", "PDFVer-default=1.5", "-o",
                                   std::string("PageSize-default=") + LandscapePageSize});
        !error.empty()) {
        // If the queue cannot be created, it is not made the default.
        return error;
    }
    return admin({"lpadmin", "-d", m_queue});
}

std::string PrivateCups::stopQueue() {
    return admin({"cupsdisable", m_queue});
}

std::string PrivateCups::rejectJobs() {
    return admin({"cupsreject", m_queue});
}

// The error_code form makes a missing folder yield an empty list instead of an exception. Paths
// are sorted so callers see a stable order.
std::vector<fs::path> PrivateCups::outputPdfs() const {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(outputFolder(), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".pdf") {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<fs::path> PrivateCups::jobDocuments() const {
    // regex_match must cover the whole name: "d", five or more digits, then "-001". So d00012-001
    // matches, while d00012-002 and d12-001 do not.
    static const std::regex documentName(R"(d\d{5,}-001)");
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_folder / "spool", error)) {
        if (entry.is_regular_file() &&
            std::regex_match(entry.path().filename().string(), documentName)) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::size_t PrivateCups::completedJobs() const {
    const ToolResult jobs =
        runTool({findTool("lpstat"), "-W", "completed", "-o", m_queue}, clientEnvironment());
    // Job lines start with "<queue>-", so other output lines are not counted.
    return countLinesStartingWith(jobs.output, m_queue + "-");
}

bool PrivateCups::jobsPending() const {
    const ToolResult jobs =
        runTool({findTool("lpstat"), "-W", "not-completed", "-o", m_queue}, clientEnvironment());
    return countLinesStartingWith(jobs.output, m_queue + "-") > 0;
}

std::vector<fs::path> PrivateCups::waitForOutput(std::size_t count,
                                                 std::chrono::seconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Both conditions must hold. With count 2, two completed jobs and a third still pending,
        // it keeps waiting. Each poll runs lpstat twice.
        if (completedJobs() >= count && !jobsPending()) {
            return outputPdfs();
        }
        std::this_thread::sleep_for(200ms);
    }
    // On a timeout the result is empty, even if some PDFs were already written.
    return {};
}

std::string PrivateCups::logTail() const {
    std::string text;
    // Distributions confine cupsd and cups-pdf to their usual folders.
    const std::string profiles = readFile("/sys/kernel/security/apparmor/profiles");
    // The profile list is absent or unreadable on systems without AppArmor. It then reads as
    // empty, and no note is added.
    if (profiles.find("cupsd (enforce)") != std::string::npos ||
        profiles.find("cups-pdf (enforce)") != std::string::npos) {
        text += "--- AppArmor enforces a profile for cupsd or cups-pdf here, which may keep them "
                "from the temporary folder and from " +
                CupsPdfConfigFolder.string() + "/cups-pdf-<queue>.conf\n";
    }
    const std::string errorLog = readFile(m_folder / "error_log");
    std::string problems;
    std::istringstream in(errorLog);
    for (std::string line; std::getline(in, line);) {
        // Lines starting with "E " or "W " are the scheduler's errors and warnings. Only these are
        // collected into the first section.
        if (line.compare(0, 2, "E ") == 0 || line.compare(0, 2, "W ") == 0) {
            problems += line + "\n";
        }
    }
    text += "--- scheduler errors and warnings:\n" + lastLines(problems, 20);
    text += "--- end of the scheduler's log:\n" + lastLines(errorLog, 15);
    text += "--- cupsd output:\n" + lastLines(readFile(m_folder / "cupsd.out"), 10);
    // The backend log exists only once a queue has been named. Its file is cups-pdf-<queue>_log in
    // the folder given by the "Log" line of the backend configuration.
    if (!m_queue.empty()) {
        const fs::path backendLog = m_folder / ("cups-pdf-" + m_queue + "_log");
        text += "--- cups-pdf log:\n" + lastLines(readFile(backendLog), 15);
    }
    return text;
}

} // namespace vemra::test
