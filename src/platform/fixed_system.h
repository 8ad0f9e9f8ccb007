#pragma once
// A stand-in operating system whose user, folders and exit are set by the caller: for tests
// and for replaying a lab session without touching the real account.

#include <string>

#include "platform/system_info.h"

namespace lab {

class FixedSystem : public SystemInfo {
public:
    std::string loginName = "student";
    std::string homeFolder;
    std::string executableFolder;
    std::string currentFolder;
    bool refuseFolderChange = false;

    std::string LoginName() const override { return loginName; }
    std::string HomeFolder() const override { return homeFolder; }
    std::string ExecutableFolder() const override { return executableFolder; }
    std::string CurrentFolder() const override { return currentFolder; }
    bool SetCurrentFolder(const std::string& folder) override {
        if (refuseFolderChange) return false;
        currentFolder = folder;
        return true;
    }
};

// Records that the program was told to end, and returns to the caller.
class RecordingProgramEnd : public ProgramEnd {
public:
    bool ended = false;
    int exitCode = 0;
    void End(int code) override {
        ended = true;
        exitCode = code;
    }
};

}  // namespace lab
