// Every line edit of the program's windows and dialogs takes one line of whatever is pasted into
// it, so that no typed or pasted text can add a line to the log or any other file.

#include <QAction>
#include <QDialog>

#include "lab_desk.h"
#include "pasted_text.h"

namespace lab {
namespace {

using testing::CrLfLines;
using testing::ExpectEveryEditKeepsOneLine;
using testing::PasteInto;
using testing::ReadText;

class TextEditsTest : public testing::LabDesk {};

TEST_F(TextEditsTest, NoEditOfAnyWindowOrDialogTakesALineBreak) {
    auto window = Start();
    desktop.dialogs.Expect("Student Accounting", [](QDialog& d) {
        ExpectEveryEditKeepsOneLine(d);
        PasteInto(d.findChild<QLineEdit*>("Stud1"), QStringLiteral("Ann\r\nLee\x1b"));
        PasteInto(d.findChild<QLineEdit*>("Stud2"), QStringLiteral("Bo\tChen"));
        PasteInto(d.findChild<QLineEdit*>("LabTbl"), QStringLiteral("3\n"));
        d.findChild<QPushButton*>("OKBtn")->click();
    });
    desktop.prompts.ExpectMessage("Login Completed?", "Have You Finished Logging In?", Answer::Yes);
    window->Item("Login1")->trigger();
    window->Item("Run1")->trigger();
    ASSERT_EQ(window->DisplayStage(), TRadioLab::ConsoleStage);

    // The dialogs of the console (shown and closed again).
    desktop.dialogs.Expect("Set Date/Time", [](QDialog& d) { ExpectEveryEditKeepsOneLine(d); });
    window->Item("DateTime1")->trigger();

    // Every window the program opens: console, receiver, catalogue browser, analysis, help.
    window->Console().Rcvr1Btn->click();
    ASSERT_NE(window->MasterReceiver(), nullptr);
    window->PulsarList1Click();
    window->Item("DataAnalysis1")->trigger();
    window->OnHelp1Click();
    int windowsWithEdits = 0;
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (!shown->isVisible() || qobject_cast<QDialog*>(shown) != nullptr) continue;
        if (!shown->findChildren<QLineEdit*>().isEmpty()) ++windowsWithEdits;
        ExpectEveryEditKeepsOneLine(*shown);
    }
    EXPECT_GE(windowsWithEdits, 2);  // the catalogue browser and the analysis window

    // The group's names reach the log as one line each.
    desktop.prompts.ExpectMessage("** Exercise Finished? **",
                                  ReadText(Program("REMINDER.PLS")) +
                                      "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.",
                                  Answer::Ok);
    window->Item("Exit1")->trigger();
    const std::vector<std::string> log = CrLfLines(ReadText(User("VORNLOG.LOG")));
    ASSERT_EQ(log.size(), 20u) << ReadText(User("VORNLOG.LOG"));
    for (const std::size_t first : {3u, 12u}) {
        EXPECT_EQ(log[first], "Name1: Ann Lee");
        EXPECT_EQ(log[first + 1], "Name2: Bo Chen");
        EXPECT_EQ(log[first + 4], "Table: 3 ");
    }
}

}  // namespace
}  // namespace lab
