#pragma once
// The real desktop behind the platform interfaces: Qt message boxes and dialogs, the
// computer's clock, the user's account and the process's folders.

#include <memory>

#include "platform/desktop_dialogs.h"
#include "platform/desktop_printing.h"
#include "platform/desktop_processes.h"
#include "platform/platform.h"

namespace lab {

class QtPrompter : public Prompter {
public:
    Answer Message(const std::string& title, const std::string& text, Buttons buttons,
                   Icon icon) override;
    void Beep() override;
    void BeginBusy() override;
    void EndBusy() override;
    std::optional<std::string> OpenFile(const FileRequest& request) override;
    std::optional<std::string> SaveFile(const FileRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& startFolder) override;
};

class SystemClock : public Clock {
public:
    double Now() const override;
};

class DesktopSystem : public SystemInfo {
public:
    std::string LoginName() const override;
    std::string HomeFolder() const override;
    std::string ExecutableFolder() const override;
    std::string CurrentFolder() const override;
    bool SetCurrentFolder(const std::string& folder) override;
};

class ExitProgramEnd : public ProgramEnd {
public:
    [[noreturn]] void End(int exitCode) override;
};

// Owns the desktop parts and hands them out as one Platform.
class DesktopPlatform {
public:
    Platform Get() {
        return Platform{prompter_, clock_, system_, end_, dialogs_, printing_, processes_};
    }

private:
    QtPrompter prompter_;
    SystemClock clock_;
    DesktopSystem system_;
    ExitProgramEnd end_;
    ExecDialogRunner dialogs_;
    QtPrintChooser printing_;
    DesktopProcesses processes_;
};

}  // namespace lab
