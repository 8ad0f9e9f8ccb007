#pragma once
// What the program asks of the operating system about the user and its own files. Folders are
// given without a trailing slash.

#include <string>

namespace lab {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual std::string LoginName() const = 0;        // empty when unknown
    virtual std::string HomeFolder() const = 0;       // empty when unknown
    virtual std::string ExecutableFolder() const = 0;
    virtual std::string CurrentFolder() const = 0;
    virtual bool SetCurrentFolder(const std::string& folder) = 0;
};

// Ends the program after a fatal problem has been reported. The desktop version does not
// return; a test version records the request and returns, and the caller then stops its work.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void End(int exitCode) = 0;
};

}  // namespace lab
