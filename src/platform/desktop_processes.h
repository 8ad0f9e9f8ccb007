#pragma once
// Outside programs started as real child processes through QProcess.
//
// Each started program keeps its QProcess for as long as it runs: the program is our direct
// child, so "still running" is exact (no pid can be mistaken for another) and Qt reaps the
// program as soon as it ends, through the event loop or when its state is asked. A program
// must outlive the observatory, so it is made detach-safe:
// - it gets its own session, away from our terminal and process group (no hang-up or Ctrl-C
//   of ours reaches it), reads from the null device and writes where we write;
// - a released or still-running program's QProcess is never destroyed, because destroying it
//   would kill the program. Released programs are dropped once they have ended; the ones still
//   running when the starter goes are left to run on.

#include <QString>
#include <map>
#include <memory>

#include "platform/processes.h"

class QProcess;

namespace lab {

class DesktopProcesses : public ProcessStarter {
public:
    DesktopProcesses();
    ~DesktopProcesses() override;
    DesktopProcesses(const DesktopProcesses&) = delete;
    DesktopProcesses& operator=(const DesktopProcesses&) = delete;

    ProcessStart Start(const std::string& program, const std::string& argument,
                       const std::string& folder) override;
    bool IsRunning(ProcessId id) override;
    void Release(ProcessId id) override;

    // Waits up to `msecs` until every program started here, tracked or released, has ended
    // and been reaped; true when none runs any more. For tests that end their children.
    bool WaitForAll(int msecs);

private:
    struct Entry {
        std::unique_ptr<QProcess> process;
        bool released = false;
    };
    static bool Running(QProcess& process);
    void DropEnded();

    std::map<ProcessId, Entry> entries_;
    ProcessId lastId_ = 0;
};

// Why `program` cannot be started in `folder` (a process_error code, kNone when nothing is in
// the way), and the path it would be started from.
struct ProgramCheck {
    int error = process_error::kNone;
    QString path;  // absolute; a bare name is looked up on the PATH
};
ProgramCheck CheckProgram(const std::string& program, const std::string& folder);

}  // namespace lab
