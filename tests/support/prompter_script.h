#pragma once
// A whole stand-in desktop for one test: scripted prompts that fail the test on any surprise,
// a clock that stands still, a fixed user and folders, an observable program end, and real
// child processes.

#include "platform/clock.h"
#include "platform/desktop_processes.h"
#include "platform/fixed_system.h"
#include "platform/platform.h"
#include "platform/scripted_dialogs.h"
#include "platform/scripted_printing.h"
#include "platform/scripted_prompter.h"

namespace lab::testing {

// A scripted prompter whose surprises are GoogleTest failures.
class TestPrompter : public ScriptedPrompter {
public:
    TestPrompter();
};

// Scripted dialogs whose surprises are GoogleTest failures.
class TestDialogs : public ScriptedDialogs {
public:
    TestDialogs();
};

// A scripted print dialog whose surprises are GoogleTest failures.
class TestPrinting : public ScriptedPrinting {
public:
    TestPrinting();
};

struct TestDesktop {
    TestPrompter prompts;
    ManualClock clock{46000.5};  // 9 December 2025, noon
    FixedSystem system;
    RecordingProgramEnd programEnd;
    TestDialogs dialogs;
    TestPrinting printing;
    DesktopProcesses processes;
    Platform platform{prompts, clock, system, programEnd, dialogs, printing, processes};
};

}  // namespace lab::testing
