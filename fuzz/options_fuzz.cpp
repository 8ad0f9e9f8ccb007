// The options file PLSROPTS.INI as the main window loads it at start (OptsObj::Load, which reads
// it with ReadFrom), every message answered OK. A file that loads must save and load again to
// the same bytes.

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/fixed_system.h"
#include "platform/platform.h"
#include "platform/processes.h"
#include "platform/scripted_dialogs.h"
#include "platform/scripted_printing.h"
#include "settings/opts_obj.h"

namespace {

using namespace lab;

// No outside program is ever started while options load.
class NoProcesses : public ProcessStarter {
public:
    ProcessStart Start(const std::string&, const std::string&, const std::string&) override {
        return {0, process_error::kFileNotFound};
    }
    bool IsRunning(ProcessId) override { return false; }
    void Release(ProcessId) override {}
};

// A desktop whose user folder and program folder are two folders of the process folder.
struct Desktop {
    fuzz::OkPrompter prompts;
    ManualClock clock{46000.5};
    FixedSystem system;
    RecordingProgramEnd programEnd;
    ScriptedDialogs dialogs{[](const std::string&) {}};
    ScriptedPrinting printing{[](const std::string&) {}};
    NoProcesses processes;
    Platform platform{prompts, clock, system, programEnd, dialogs, printing, processes};

    Desktop(const std::string& userFolder, const std::string& programFolder) {
        system.currentFolder = userFolder;
        system.executableFolder = programFolder;
        system.homeFolder = fuzz::TempFolder();
    }
};

// The user folder and the program folder of the run, made once.
struct Folders {
    std::string user = fuzz::TempFolder() + "user";
    std::string program = fuzz::TempFolder() + "program";
    Folders() {
        std::filesystem::create_directories(user);
        std::filesystem::create_directories(program);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folders folders;
    const std::string& user = folders.user;
    const std::string& program = folders.program;
    const std::string path = fuzz::WriteTempFile(std::string("user/") + kOptionsFileName, data, size);

    Desktop desktop(user, program);
    OptsObj options(desktop.platform);
    options.Load(kOptionsFileName, kOptionsVersion);
    if (desktop.programEnd.ended) fuzz::Fail("loading the options ended the program");

    // Did the file load? Load keeps a good file and deletes a bad one.
    const bool loaded = std::filesystem::exists(path);
    if (loaded) {
        if (size != kOptionsFileSize) fuzz::Fail("an options file of another size loaded");
        // Saving what was loaded writes a file that loads to the same bytes again.
        const std::vector<std::uint8_t> encoded = options.Encode();
        if (!options.SaveTo(user + "/")) fuzz::Fail("the loaded options could not be saved");
        Desktop again(user, program);
        OptsObj reloaded(again.platform);
        reloaded.Record().ProgramVersion = kOptionsVersion;
        if (!reloaded.ReadFrom(path)) fuzz::Fail("saved options did not load again");
        if (reloaded.Encode() != encoded) fuzz::Fail("saved options loaded with other values");
    }
    fuzz::RemoveTempFile(path);
    fuzz::RemoveTempFile(user + "/" + OptsObj::BackupNameOf(kOptionsFileName));
    return 0;
}
