#pragma once
// The launcher of the instructor's spreadsheet program: it starts the program on the students'
// measurements file and remembers the started copy, so that asking again while the spreadsheet
// still runs points the students to the running copy instead of starting another.

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/processes.h"

namespace lab {

// Tracks at most one started program. Tracking begins with every start request, successful or
// not, and ends at the first IsRunning that finds the program ended, never started, or a
// different program asked for; the program itself is never stopped.
class ExecMod32Obj {
public:
    explicit ExecMod32Obj(ProcessStarter& processes) : processes_(processes) {}
    ~ExecMod32Obj();
    ExecMod32Obj(const ExecMod32Obj&) = delete;
    ExecMod32Obj& operator=(const ExecMod32Obj&) = delete;

    // True when `program` is exactly (case counts) the tracked program and it still runs.
    // Otherwise the tracked program, if any, is forgotten.
    bool IsRunning(const std::string& program);

    // Starts `program` with `parameters` as its one argument (none when empty) in `folder`
    // (ours when empty), unless it already runs; then nothing changes.
    void Run(const std::string& program, const std::string& parameters, const std::string& folder);

    const std::string& ProgramPath() const { return programPath_; }  // empty: nothing tracked
    bool Launched() const { return launched_; }   // the last start request succeeded
    int LastError() const { return lastError_; }  // its process_error code, 0 on success

private:
    ProcessStarter& processes_;
    ProcessId process_ = 0;  // 0 after a failed start
    std::string programPath_;
    bool launched_ = false;
    int lastError_ = 0;
};

// The explanation shown after "Code = " and the code of a failed start ("" for codes without).
std::string StartErrorText(int code);

// The "S&preadsheet" command once the measurements are saved: makes the window's launcher on
// first use, points to a spreadsheet that still runs, or starts `program` on `csvName` in
// `csvFolder` and reports a failed start.
void StartSpreadsheet(Platform& platform, std::unique_ptr<ExecMod32Obj>& launcher,
                      const std::string& program, const std::string& csvName,
                      const std::string& csvFolder);

}  // namespace lab
