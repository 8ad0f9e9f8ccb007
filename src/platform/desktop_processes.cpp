#include "platform/desktop_processes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <vector>

#include "platform/path_bridge.h"

namespace lab {

namespace {

// How long a start may take until the program runs; only a system in trouble comes near it.
constexpr int kStartTimeoutMsecs = 30000;

// Programs still running when their starter went. Their QProcess objects are kept for the rest
// of the run, reachable from here: destroying one would kill its program.
std::vector<QProcess*>& LeftRunning() {
    static auto* const programs = new std::vector<QProcess*>;
    return *programs;
}

bool IsFolder(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The code for a program path that access(X_OK) refused with `error`: a missing file in an
// existing folder is not found, a missing folder on the way makes the path not found.
int AccessError(const QString& path, int error) {
    switch (error) {
        case ENOENT:
            return IsFolder(QFileInfo(path).absolutePath()) ? process_error::kFileNotFound
                                                            : process_error::kPathNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return process_error::kPathNotFound;
        case ENOMEM:
            return process_error::kNotEnoughMemory;
        default:
            return process_error::kAccessDenied;
    }
}

}  // namespace

ProgramCheck CheckProgram(const std::string& program, const std::string& folder) {
    ProgramCheck check;
    const QString name = PathToQt(program);
    if (name.isEmpty()) {
        check.error = process_error::kFileNotFound;
        return check;
    }
    if (!name.contains(QLatin1Char('/'))) {
        check.path = QStandardPaths::findExecutable(name);
        if (check.path.isEmpty()) {
            check.error = process_error::kFileNotFound;
            return check;
        }
    } else {
        // A relative path counts from our working folder, not from the program's.
        check.path = QFileInfo(name).absoluteFilePath();
    }

    if (::access(QFile::encodeName(check.path).constData(), X_OK) != 0) {
        check.error = AccessError(check.path, errno);
    } else if (IsFolder(check.path)) {
        check.error = process_error::kAccessDenied;
    } else if (!folder.empty() && !IsFolder(PathToQt(folder))) {
        check.error = process_error::kPathNotFound;
    }
    return check;
}

DesktopProcesses::DesktopProcesses() = default;

DesktopProcesses::~DesktopProcesses() {
    for (auto& [id, entry] : entries_) {
        if (Running(*entry.process)) LeftRunning().push_back(entry.process.release());
    }
}

ProcessStart DesktopProcesses::Start(const std::string& program, const std::string& argument,
                                     const std::string& folder) {
    DropEnded();
    const ProgramCheck check = CheckProgram(program, folder);
    if (check.error != process_error::kNone) return ProcessStart{0, check.error};

    auto process = std::make_unique<QProcess>();
    process->setProgram(check.path);
    if (!argument.empty()) process->setArguments({PathToQt(argument)});
    if (!folder.empty()) process->setWorkingDirectory(PathToQt(folder));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs in the child between fork and exec: a session of its own.
    process->setChildProcessModifier([] { ::setsid(); });
    process->start();
    if (!process->waitForStarted(kStartTimeoutMsecs)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
        // The checks passed, so the system refused the file itself, unless it changed meanwhile.
        const int error = CheckProgram(program, folder).error;
        return ProcessStart{
            0, error != process_error::kNone ? error : process_error::kIncorrectFormat};
    }
    const ProcessId id = ++lastId_;
    entries_.emplace(id, Entry{std::move(process), false});
    return ProcessStart{id, process_error::kNone};
}

bool DesktopProcesses::IsRunning(ProcessId id) {
    const auto found = entries_.find(id);
    if (found == entries_.end() || found->second.released) return false;
    return Running(*found->second.process);
}

void DesktopProcesses::Release(ProcessId id) {
    const auto found = entries_.find(id);
    if (found == entries_.end()) return;
    found->second.released = true;
    DropEnded();
}

bool DesktopProcesses::WaitForAll(int msecs) {
    const QDeadlineTimer deadline(msecs);
    for (auto& [id, entry] : entries_) {
        QProcess& process = *entry.process;
        if (process.state() == QProcess::NotRunning) continue;
        const auto left = static_cast<int>(deadline.remainingTime());
        if (!process.waitForFinished(left) && process.state() != QProcess::NotRunning) return false;
    }
    DropEnded();
    return true;
}

// Asking also reaps: a program that has ended is collected here if the event loop has not
// done it yet.
bool DesktopProcesses::Running(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return false;
    return !process.waitForFinished(0);
}

void DesktopProcesses::DropEnded() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.released && !Running(*it->second.process)) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lab
