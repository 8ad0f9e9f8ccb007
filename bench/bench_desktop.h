#pragma once
// A stand-in desktop for the benchmarks and the program probe, so that no measurement waits for
// a person: message boxes are answered at once (Yes or OK, or the answer set for their title),
// file dialogs are cancelled, the program's own dialogs are closed with their OK button, the
// clock stands still until it is set or advanced, and the user and program folders are fixed.
// Every message box and dialog is counted, and the unexpected ones are printed to stderr, so a
// benchmark that runs into a question shows it.

#include <QDialog>
#include <QPushButton>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/desktop_processes.h"
#include "platform/fixed_system.h"
#include "platform/platform.h"
#include "platform/print_chooser.h"

namespace lab::bench {

// Answers every message box without showing it.
class AnsweringPrompter : public Prompter {
public:
    // Titles whose boxes get another answer than Yes (for a yes/no box) or OK.
    std::map<std::string, Answer> answers;
    // Titles that are expected; any other box is printed to stderr.
    std::map<std::string, int> expected;
    int messages = 0;

    Answer Message(const std::string& title, const std::string& text, Buttons buttons,
                   Icon) override {
        ++messages;
        if (expected.count(title) == 0 && answers.count(title) == 0) {
            std::fprintf(stderr, "bench: unexpected message \"%s\": %s\n", title.c_str(),
                         text.c_str());
        }
        if (const auto found = answers.find(title); found != answers.end()) return found->second;
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                            : Answer::Ok;
    }
    void Beep() override {}
    void BeginBusy() override {}
    void EndBusy() override {}
    std::optional<std::string> OpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// Closes each of the program's dialogs with its OK button as it comes (the name a receiver
// proposes for a recording, for instance, is taken as it stands).
class AcceptingDialogs : public DialogRunner {
public:
    int shown = 0;
    int Run(QDialog& dialog) override {
        ++shown;
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->click();
        if (dialog.isVisible()) dialog.reject();
        return dialog.result();
    }
};

// Print dialogs are cancelled.
class NoPrinting : public PrintChooser {
public:
    bool Choose(QPrinter&) override { return false; }
};

struct BenchDesktop {
    AnsweringPrompter prompts;
    ManualClock clock{46003.875};  // 12 December 2025, 21:00 local
    FixedSystem system;
    RecordingProgramEnd programEnd;
    AcceptingDialogs dialogs;
    NoPrinting printing;
    DesktopProcesses processes;
    Platform platform{prompts, clock, system, programEnd, dialogs, printing, processes};
};

}  // namespace lab::bench
