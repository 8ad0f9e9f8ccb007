// The desktop prompter's questions and dialogs come in front of every window of the program,
// "Data Properties" (a window that stays on top) included.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/desktop_dialogs.h"
#include "platform/desktop_platform.h"
#include "platform/desktop_printing.h"

namespace lab {
namespace {

// What a prompt looked like while it was open.
struct Seen {
    bool open = false;
    bool staysOnTop = false;
    const QWidget* owner = nullptr;
};

// Runs `ask` and, once its prompt is open, notes the prompt's owner and flags and closes it.
Seen WhileOpen(const std::function<void()>& ask) {
    Seen seen;
    QTimer::singleShot(0, qApp, [&] {
        auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (prompt == nullptr) return;
        seen.open = true;
        seen.staysOnTop = prompt->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.owner = prompt->parentWidget() != nullptr ? prompt->parentWidget()->window() : nullptr;
        prompt->reject();
    });
    ask();
    return seen;
}

struct PromptCase {
    const char* what;
    std::function<void(const std::string& folder)> ask;
    // The platform chooses the owner; a program dialog comes with its own.
    bool ownerChosen = true;
};

std::vector<PromptCase> EveryPrompt() {
    static QtPrompter prompter;
    static ExecDialogRunner dialogs;
    static QtPrintChooser printing;
    return {
        {"question",
         [](const std::string&) {
             prompter.Message("Save Data Now?", "Save the current recorded data now?",
                              Buttons::YesNoCancel, Icon::Question);
         }},
        {"message",
         [](const std::string&) {
             prompter.Message("Data Buffer Filled", "Terminated.", Buttons::Ok, Icon::Information);
         }},
        {"save dialog",
         [](const std::string& folder) {
             prompter.SaveFile(FileRequest{"Save Data", folder, "A.PLR", "*.PLR", "PLR"});
         }},
        {"open dialog",
         [](const std::string& folder) {
             prompter.OpenFile(FileRequest{"Load Data", folder, "", "*.PLR", "PLR"});
         }},
        {"folder chooser",
         [](const std::string& folder) { prompter.ChooseFolder("Folder", folder); }},
        {"program dialog",
         [](const std::string&) {
             QDialog dialog;
             dialogs.Run(dialog);
         },
         false},
        {"print dialog",
         [](const std::string&) {
             QPrinter printer;
             printing.Choose(printer);
         }},
    };
}

// The console with "Data Properties" above it, as at the end of a recording.
struct Desk {
    QMainWindow console;
    QDialog properties{&console, Qt::Dialog | Qt::WindowStaysOnTopHint};
    QTemporaryDir folder;

    Desk() {
        console.show();
        console.activateWindow();
        properties.setWindowTitle(QStringLiteral("Data Properties"));
    }
};

TEST(PromptFront, EveryPromptComesInFrontOfAWindowThatStaysOnTop) {
    Desk desk;
    desk.properties.show();
    for (const PromptCase& prompt : EveryPrompt()) {
        SCOPED_TRACE(prompt.what);
        const Seen seen = WhileOpen([&] { prompt.ask(desk.folder.path().toStdString()); });
        ASSERT_TRUE(seen.open);
        EXPECT_TRUE(seen.staysOnTop);
        if (prompt.ownerChosen) {
            EXPECT_EQ(seen.owner, &desk.properties);
        }
    }
}

TEST(PromptFront, WithoutAWindowOnTopPromptsKeepTheirOwnFlags) {
    Desk desk;
    QDialog kept;  // a long-lived program dialog, run while Data Properties is shown and not
    desk.properties.show();
    const Qt::WindowFlags own = kept.windowFlags();
    ExecDialogRunner dialogs;
    EXPECT_TRUE(WhileOpen([&] { dialogs.Run(kept); }).staysOnTop);
    EXPECT_EQ(kept.windowFlags(), own);

    desk.properties.hide();
    for (const PromptCase& prompt : EveryPrompt()) {
        SCOPED_TRACE(prompt.what);
        const Seen seen = WhileOpen([&] { prompt.ask(desk.folder.path().toStdString()); });
        ASSERT_TRUE(seen.open);
        EXPECT_FALSE(seen.staysOnTop);
    }
    EXPECT_TRUE(WhileOpen([&] { dialogs.Run(kept); }).open);
    EXPECT_EQ(kept.windowFlags(), own);
}

}  // namespace
}  // namespace lab
