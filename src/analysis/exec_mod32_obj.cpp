/*
 * Tracks one started program through the platform's process starter and turns a failed start into
 * the message the students see. IsRunning both answers and forgets. Any call that does not find
 * the tracked program still running releases its handle and clears the path, so a Run after it
 * starts afresh. StartSpreadsheet makes the launcher on first use and calls IsRunning before Run.
 * Only then does it read Launched and LastError, which Run has just set.
 */
#include "analysis/exec_mod32_obj.h"

namespace lab {

// Only the process handle is released; the program is not stopped, so a spreadsheet still open
// keeps running after the launcher goes.
ExecMod32Obj::~ExecMod32Obj() {
    if (process_ != 0) processes_.Release(process_);
}

bool ExecMod32Obj::IsRunning(const std::string& program) {
    // All four must hold. An empty programPath_ means nothing is tracked, so even an empty
    // `program` never matches.
    if (!programPath_.empty() && program == programPath_ && process_ != 0 &&
        processes_.IsRunning(process_)) {
        return true;
    }
    // The handle is released before process_ is zeroed, so each start holds at most one handle;
    // the cleared path makes ProgramPath report nothing tracked.
    if (process_ != 0) processes_.Release(process_);
    process_ = 0;
    programPath_.clear();
    return false;
}

void ExecMod32Obj::Run(const std::string& program, const std::string& parameters,
                       const std::string& folder) {
    if (IsRunning(program)) return;
    // The path is kept even when the start fails with id 0; the next IsRunning then sees process_
    // 0 and forgets it.
    programPath_ = program;
    const ProcessStart started = processes_.Start(program, parameters, folder);
    process_ = started.id;
    // Success is judged by a non-zero process id alone; lastError_ keeps whatever code the starter
    // reported with it.
    launched_ = started.id != 0;
    lastError_ = started.error;
}

// Each text starts with " - " so that it follows the number directly, as in "Code = <n> - Access
// Denied"; unknown codes add nothing after the number.
std::string StartErrorText(int code) {
    switch (code) {
        case process_error::kFileNotFound:
            return " - File Not Found";
        case process_error::kPathNotFound:
            return " - Path Not Found";
        case process_error::kTooManyOpenFiles:
            return " - Too Many Open Files";
        case process_error::kAccessDenied:
            return " - Access Denied";
        case process_error::kNotEnoughMemory:
            return " - Not Enough Memory";
        case process_error::kIncorrectFormat:
            return " - Program Has Incorrect Format";
        case process_error::kOutOfMemory:
            return " - Out of Memory";
        default:
            return "";
    }
}

void StartSpreadsheet(Platform& platform, std::unique_ptr<ExecMod32Obj>& launcher,
                      const std::string& program, const std::string& csvName,
                      const std::string& csvFolder) {
    // The launcher lives in the caller's unique_ptr, so the tracked copy survives from one command
    // to the next.
    if (!launcher) launcher = std::make_unique<ExecMod32Obj>(platform.processes);
    if (launcher->IsRunning(program)) {
        platform.prompts.Beep();
        platform.prompts.Message(
            "Module Already Loaded",
            "The Spreadsheet Program is Already Running.\r\n\r\nUse Alt-Tab to Scan Current "
            "Modules.",
            Buttons::Ok, Icon::Information);
        return;
    }
    launcher->Run(program, csvName, csvFolder);
    if (!launcher->Launched()) {
        const int code = launcher->LastError();
        platform.prompts.Message("Cannot Run Spreadsheet!",
                                 "Unable to Execute " + program + "\r\n\r\nCode = " +
                                     std::to_string(code) + StartErrorText(code),
                                 Buttons::Ok, Icon::Warning);
    }
}

}  // namespace lab
