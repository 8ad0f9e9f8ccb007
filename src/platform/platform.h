#pragma once
// The desktop as the program's windows and core objects see it. The app builds one from the
// real desktop; tests build one from scripted and fixed parts.

#include "platform/clock.h"
#include "platform/dialog_runner.h"
#include "platform/print_chooser.h"
#include "platform/processes.h"
#include "platform/prompter.h"
#include "platform/system_info.h"

namespace lab {

struct Platform {
    Prompter& prompts;
    Clock& clock;
    SystemInfo& system;
    ProgramEnd& programEnd;
    DialogRunner& dialogs;
    PrintChooser& printing;
    ProcessStarter& processes;
};

}  // namespace lab
