#pragma once
// Input/output result codes of the program's file operations and their texts for the user.

#include <string>

namespace lab {

// Result codes: 0 is success; the others follow the classic runtime's numbering.
namespace io {
constexpr int Ok = 0;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int ReadPastEnd = 100;
constexpr int DiskFull = 101;
constexpr int InvalidInput = 106;
}  // namespace io

// The user's text for an input/output result code ("File Not Found!", ..., "IOResult = 32").
std::string IoErrorText(int code);

// The result code that best describes a failed system call's errno value.
int IoResultFromErrno(int errnoValue);

}  // namespace lab
