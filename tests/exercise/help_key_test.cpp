// The F1 key: in whichever window of the exercise the students type it, the help window opens
// on that window's own topic, with the topic list that window's Help menu uses; over a dialog
// that waits for its answer the help window comes up modal, so that it can be read first.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <ostream>

#include "analysis/hdr_disp.h"
#include "lab_desk.h"

namespace lab {
namespace {

void PressF1(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class HelpKeyTest : public testing::LabDesk {
protected:
    // A group logged in and the telescope running.
    std::unique_ptr<TRadioLab> Running() {
        auto window = Start();
        ExpectLogin({"Ada Lovelace"}, "5");
        window->Item("Login1")->trigger();
        window->Item("Run1")->trigger();
        return window;
    }
};

// A window of the running exercise and the widget in it that has the keyboard.
struct HelpCase {
    const char* name;
    std::function<QWidget*(TRadioLab&)> open;
    const char* caption;  // of the help window afterwards
};
void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

class HelpKeyInWindowTest : public HelpKeyTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpKeyInWindowTest, OpensTheWindowsOwnTopic) {
    const HelpCase& c = GetParam();
    auto window = Running();
    QWidget* typedIn = c.open(*window);
    ASSERT_NE(typedIn, nullptr);
    ASSERT_FALSE(window->HelpWindow().isVisible());

    PressF1(typedIn);

    EXPECT_TRUE(window->HelpWindow().isVisible());
    EXPECT_EQ(window->HelpWindow().windowTitle().toStdString(), c.caption);
    EXPECT_EQ(window->HelpWindow().windowModality(), Qt::NonModal);
    // The window's topic list came with it: its links and "Show Help Topics..." work.
    EXPECT_TRUE(window->HelpWindow().TopicsEnabled());
    EXPECT_FALSE(window->HelpWindow().Lines().empty());
    desktop.prompts.VerifyDone();
    window->HelpWindow().hide();
    delete window->MasterReceiver();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HelpKeyInWindowTest,
    ::testing::Values(HelpCase{"Console",
                               [](TRadioLab& w) -> QWidget* { return w.Console().DriveBtn; },
                               "Help - The Telescope Console"},
                      HelpCase{"Receiver",
                               [](TRadioLab& w) -> QWidget* {
                                   w.Rcvr1BtnClick();
                                   return w.MasterReceiver()
                                              ? w.MasterReceiver()->findChild<QWidget*>("Display1")
                                              : nullptr;
                               },
                               "Help - The Receivers"},
                      HelpCase{"DialogOfAReceiver",
                               [](TRadioLab& w) -> QWidget* {
                                   w.Rcvr1BtnClick();
                                   if (w.MasterReceiver() == nullptr) return nullptr;
                                   auto* dialog = new QDialog(w.MasterReceiver());
                                   dialog->setAttribute(Qt::WA_DeleteOnClose);
                                   dialog->show();
                                   return dialog;
                               },
                               "Help - The Receivers"},
                      HelpCase{"Analysis",
                               [](TRadioLab& w) -> QWidget* {
                                   w.Item("DataAnalysis1")->trigger();
                                   return w.Analysis();
                               },
                               "Help - The Analysis Window"},
                      HelpCase{"DataProperties",
                               [](TRadioLab& w) -> QWidget* {
                                   auto* properties = w.findChild<THdrDisp*>();
                                   if (properties != nullptr) properties->show();
                                   return properties;
                               },
                               "Help - Data Properties and Printing"},
                      HelpCase{"PulsarData",
                               [](TRadioLab& w) -> QWidget* {
                                   w.PulsarList1Click();
                                   return w.PulsarData();
                               },
                               "Help - The Pulsar Data Window"}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

// F1 in the help window itself is the help on using help.
TEST_F(HelpKeyTest, InTheHelpWindowOpensHelpOnHelp) {
    auto window = Running();
    PressF1(window->Console().CoordBtn);
    ASSERT_EQ(window->HelpWindow().windowTitle(), "Help - The Telescope Console");
    PressF1(&window->HelpWindow());
    EXPECT_EQ(window->HelpWindow().windowTitle(), "Help - On Help");
    window->HelpWindow().hide();
}

// The dialogs run as the desktop runs them, waiting for their answer: the help window comes up
// modal over them, and is modeless again once it is closed.
struct DialogCase {
    const char* name;
    const char* dialog;   // its title
    const char* caption;  // of the help window
    std::function<void(TRadioLab&)> run;
};
void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

class HelpKeyInDialogTest : public HelpKeyTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(HelpKeyInDialogTest, OpensTheDialogsTopicModalOverIt) {
    const DialogCase& c = GetParam();
    auto window = Start();
    if (std::string(c.dialog) != "Student Accounting") {
        ExpectLogin({"Ada Lovelace"}, "5");
        window->Item("Login1")->trigger();
        window->Item("Run1")->trigger();
    }
    bool shown = false;
    desktop.dialogs.Expect(c.dialog, [&](QDialog& dialog) {
        dialog.hide();
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QWidget* field = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        PressF1(field);
        THelpWin& help = window->HelpWindow();
        shown = help.isVisible();
        EXPECT_EQ(help.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(QApplication::activeModalWidget(), &help);
        help.close();
        EXPECT_EQ(help.windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        dialog.hide();
        dialog.setWindowModality(Qt::NonModal);
        dialog.show();
        if (auto* name = dialog.findChild<QLineEdit*>("Stud1")) {
            name->setText("Ada Lovelace");
            dialog.findChild<QPushButton*>("OKBtn")->click();
        }
    });
    if (std::string(c.dialog) == "Student Accounting") {
        desktop.prompts.ExpectMessage("Login Completed?", "Have You Finished Logging In?",
                                      Answer::Yes);
    }
    c.run(*window);
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, HelpKeyInDialogTest,
    ::testing::Values(DialogCase{"Login", "Student Accounting", "Help - Logging In",
                                 [](TRadioLab& w) { w.Item("Login1")->trigger(); }},
                      DialogCase{"HotList", "Select Object for Slew", "Help - The Hot List",
                                 [](TRadioLab& w) { w.Item("PListSelect")->trigger(); }},
                      DialogCase{"DateTime", "Set Date/Time", "Help - Setting the Date and Time",
                                 [](TRadioLab& w) { w.DateTime1Click(); }}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lab
