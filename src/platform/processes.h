#pragma once
// Outside programs that the observatory starts for the students (the spreadsheet): start one
// with a single argument in a working folder, ask whether it still runs, and let it go.
//
// A program is never started through a shell: the argument reaches it as one argument, spaces
// and quotes included.

#include <cstdint>
#include <string>

namespace lab {

// Why a program could not be started. The numbers are the ones the program shows to the user
// ("Code = 2 - File Not Found"); a failure without a better name is reported as 11.
namespace process_error {
inline constexpr int kNone = 0;
inline constexpr int kFileNotFound = 2;  // no such program
inline constexpr int kPathNotFound = 3;  // a folder on the way, or the working folder, missing
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;  // not executable, a folder, or not ours to read
inline constexpr int kNotEnoughMemory = 8;
inline constexpr int kIncorrectFormat = 11;  // the system cannot run the file
inline constexpr int kOutOfMemory = 14;
}  // namespace process_error

// A started program as its starter knows it; 0 stands for none. Ids are never reused.
using ProcessId = std::uint64_t;

struct ProcessStart {
    ProcessId id = 0;  // 0 when the program could not be started
    int error = process_error::kNone;
};

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;

    // Starts `program` (a path, or a bare name looked up on the PATH) with `argument` as its
    // one argument (none when empty) in `folder` (the program's own working folder when
    // empty). The started program outlives the caller's interest in it and the observatory.
    virtual ProcessStart Start(const std::string& program, const std::string& argument,
                               const std::string& folder) = 0;

    // True while the program started as `id` runs; false for an ended program or an unknown id.
    virtual bool IsRunning(ProcessId id) = 0;

    // The caller stops tracking `id`. The program is not stopped; `id` becomes unknown.
    virtual void Release(ProcessId id) = 0;
};

}  // namespace lab
