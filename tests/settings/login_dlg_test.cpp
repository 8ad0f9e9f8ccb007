/*
 * Drives the login dialog through a scripted desktop. Each test queues a script for the dialog and
 * the message boxes it expects, runs the dialog modally, then checks what reached the login
 * record. Scripts find widgets by object name, and every message box must match the next queued
 * expectation in title, text, buttons and icon before it is given its queued answer. Together the
 * tests fix when the dialog closes, what it stores for an empty or confirmed login, and how a name
 * becomes the student identifier.
 */
#include "settings/login_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "prompter_script.h"

namespace lab {
namespace {

QLineEdit* Field(QDialog& dialog, const char* name) {
    auto* field = dialog.findChild<QLineEdit*>(name);
    // Records a failure that names the missing field; the value returned is then null.
    if (field == nullptr) ADD_FAILURE() << "no field " << name;
    return field;
}

void PressOk(QDialog& dialog) {
    // The dialog runs its checks and prompts from this click.
    dialog.findChild<QPushButton*>("OKBtn")->click();
}

class LoginDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // What the previous login left in the record.
        login.Name1 = "Old Name";
        login.Name2 = "Old Second";
        login.Table = "9";
        login.StudentId = "OName";
    }
    int Run(TLoginDlg& dialog, ScriptedDialogs::Step step) {
        // The script is keyed by the dialog's title; the value returned is the dialog's exec
        // result.
        desktop.dialogs.Expect("Student Accounting", std::move(step));
        return desktop.dialogs.Run(dialog);
    }
    void ExpectNoEntry(Answer answer) {
        // This warning is raised when OK is pressed with the first name empty: Ok records a login
        // without names, and Cancel keeps the dialog open.
        desktop.prompts.ExpectMessage("No Entry!", "You Didn't Enter Anything!", answer,
                                      Buttons::OkCancel, Icon::Warning);
    }
    void ExpectCompleted(Answer answer) {
        // This question is asked before a filled login is accepted; No keeps the dialog open with
        // what was typed.
        desktop.prompts.ExpectMessage("Login Completed?", "Have You Finished Logging In?", answer,
                                      Buttons::YesNo, Icon::Question);
    }

    testing::TestDesktop desktop;
    LoginRecord login;
};

TEST_F(LoginDlgTest, OpensWithEmptyNamesAndTheTableOption) {
    // The constructor empties the record's names and table and puts the passed table option in the
    // table field.
    TLoginDlg dialog(desktop.platform, &login, "7");
    for (const char* name : {"Stud1", "Stud2", "Stud3", "Stud4"}) {
        ASSERT_NE(Field(dialog, name), nullptr);
        EXPECT_TRUE(Field(dialog, name)->text().isEmpty()) << name;
        EXPECT_EQ(Field(dialog, name)->maxLength(), 40) << name;
    }
    EXPECT_EQ(Field(dialog, "LabTbl")->text(), "7");
    EXPECT_TRUE(login.Name1.empty());
    EXPECT_TRUE(login.Name2.empty());
    EXPECT_TRUE(login.Table.empty());
}

TEST_F(LoginDlgTest, ConfirmedEmptyLoginIsRecordedAsNotLoggedIn) {
    // Confirming an empty login stores a marker name and the NOLOG identifier, and it still keeps
    // the table option.
    TLoginDlg dialog(desktop.platform, &login, "7");
    ExpectNoEntry(Answer::Ok);
    EXPECT_EQ(Run(dialog, [](QDialog& d) { PressOk(d); }), QDialog::Accepted);
    EXPECT_EQ(login.Name1, "*** Student Did Not Log In Properly ***");
    EXPECT_EQ(login.StudentId, "NOLOG");
    EXPECT_EQ(login.Table, "7");
}

TEST_F(LoginDlgTest, CancelledEmptyLoginAndUnfinishedLoginStayOpen) {
    TLoginDlg dialog(desktop.platform, &login, "7");
    ExpectNoEntry(Answer::Cancel);
    ExpectCompleted(Answer::No);
    ExpectCompleted(Answer::Yes);
    const int result = Run(dialog, [](QDialog& d) {
        Field(d, "Stud2")->setText("Max Mustermann");
        // The field shows all five characters, but only the first four, "1234", reach the record.
        Field(d, "LabTbl")->setText("12345");
        PressOk(d);  // Stud1 empty: "No Entry!", Cancel
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(Field(d, "Stud2")->text(), "Max Mustermann");

        Field(d, "Stud1")->setText("Jane Q. Public");
        PressOk(d);  // "Login Completed?", No
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(Field(d, "Stud1")->text(), "Jane Q. Public");
        EXPECT_EQ(Field(d, "LabTbl")->text(), "12345");

        Field(d, "Stud3")->setText(QString::fromLatin1("J\xF6rg M\xFCller"));
        PressOk(d);  // Yes
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(login.Name1, "Jane Q. Public");
    EXPECT_EQ(login.Name2, "Max Mustermann");
    EXPECT_EQ(login.Name3, "J\u00F6rg M\u00FCller");  // UTF-8, the desktop's own
    EXPECT_EQ(login.Name4, "");
    EXPECT_EQ(login.Table, "1234");
    // The identifier is the initial of Name1 followed by the text after its last blank.
    EXPECT_EQ(login.StudentId, "JPublic");
}

TEST_F(LoginDlgTest, IdentifierIsAlwaysAPlainFolderName) {
    TLoginDlg dialog(desktop.platform, &login, "");
    ExpectCompleted(Answer::Yes);
    Run(dialog, [](QDialog& d) {
        Field(d, "Stud1")->setText("../../etc");
        PressOk(d);
    });
    EXPECT_EQ(login.Name1, "../../etc");  // the log keeps the name as typed
    // "../../etc" has no blank, so its first eight characters are taken and every dot and slash
    // becomes an underscore.
    EXPECT_EQ(login.StudentId, "______et");
}

// What is typed in any script is kept as UTF-8; a name longer than its field is cut between two
// characters, never inside one.
TEST_F(LoginDlgTest, NamesOfAnyScriptAreKeptWhole) {
    const std::string greek = "\u0395\u03BB\u03AD\u03BD\u03B7";  // 10 bytes
    struct Case {
        std::string typed, name1, studentId;
    };
    // Worked through: "x" plus four 10-byte words is 41 bytes, so the last 2-byte letter is
    // dropped, leaving 39 bytes. The identifier keeps "x" and three letters (7 bytes), because a
    // fourth letter would end at byte 9.
    const Case cases[] = {
        {"Zo\u00EB \u0141ukasz", "Zo\u00EB \u0141ukasz", "Z\u0141ukasz"},
        {"\u674E\u96F7", "\u674E\u96F7", "\u674E\u96F7"},
        {"O'Brien", "O'Brien", "O_Brien"},
        // 41 bytes: the last letter would end one byte behind the field's 40.
        {"x" + greek + greek + greek + greek, "x" + greek + greek + greek + greek.substr(0, 8),
         "x\u0395\u03BB\u03AD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        LoginRecord record;
        TLoginDlg dialog(desktop.platform, &record, "");
        ExpectCompleted(Answer::Yes);
        Run(dialog, [&c](QDialog& d) {
            Field(d, "Stud1")->setText(QString::fromStdString(c.typed));
            PressOk(d);
        });
        // Checking after each case makes sure that case used up its one queued question.
        desktop.prompts.VerifyDone();
        EXPECT_EQ(record.Name1, c.name1);
        EXPECT_EQ(record.StudentId, c.studentId);
    }
}

// Escape and the window's close button are the only other ways out of the dialog: they go the
// way of OK with what is typed, so a refused question keeps the names and the table.
TEST_F(LoginDlgTest, EscapeAndCloseBoxGoTheWayOfOk) {
    const auto escape = [](QDialog& d) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to the focused widget, or to the dialog when nothing has focus, as a real
        // key press would.
        QCoreApplication::sendEvent(d.focusWidget() != nullptr ? d.focusWidget() : &d, &press);
    };
    // close() sends the same close event as the window's close button.
    const auto closeBox = [](QDialog& d) { d.close(); };
    struct Case {
        const char* what;
        std::function<void(QDialog&)> leave;
        QString name1;
        std::string name1Stored, studentId;
    };
    const Case cases[] = {
        {"Escape on an empty form", escape, "", "*** Student Did Not Log In Properly ***", "NOLOG"},
        {"close box on an empty form", closeBox, "", "*** Student Did Not Log In Properly ***",
         "NOLOG"},
        {"Escape on a filled form", escape, "Jane Doe", "Jane Doe", "JDoe"},
        {"close box on a filled form", closeBox, "Jane Doe", "Jane Doe", "JDoe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginRecord record;
        TLoginDlg dialog(desktop.platform, &record, "7");
        // The prompt that appears depends on whether Name1 is empty.
        const bool empty = c.name1.isEmpty();
        // Refused first, so the dialog stays open with what was typed; confirmed then.
        if (empty) {
            ExpectNoEntry(Answer::Cancel);
            ExpectNoEntry(Answer::Ok);
        } else {
            ExpectCompleted(Answer::No);
            ExpectCompleted(Answer::Yes);
        }
        const int result = Run(dialog, [&c](QDialog& d) {
            Field(d, "Stud1")->setText(c.name1);
            // The first way out is refused and must leave the form visible with its text; the
            // second is confirmed and must close it.
            c.leave(d);
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(Field(d, "Stud1")->text(), c.name1);
            EXPECT_EQ(Field(d, "LabTbl")->text(), "7");
            c.leave(d);
            EXPECT_FALSE(d.isVisible());
        });
        desktop.prompts.VerifyDone();
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(record.Name1, c.name1Stored);
        EXPECT_EQ(record.StudentId, c.studentId);
        // The table option reaches the record even though the table field was never edited.
        EXPECT_EQ(record.Table, "7");
    }
}

TEST_F(LoginDlgTest, WithoutRecordSaysSoAndRecordsNothing) {
    desktop.prompts.ExpectMessage("Cannot Record Login!", "Login Record Not Assigned!", Answer::Ok,
                                  Buttons::Ok, Icon::Warning);
    // Without a record the constructor itself warns, before the dialog is shown; OK then closes
    // the dialog with no further prompt.
    TLoginDlg dialog(desktop.platform, nullptr, "7");
    desktop.prompts.VerifyDone();
    EXPECT_EQ(Run(dialog,
                  [](QDialog& d) {
                      Field(d, "Stud1")->setText("Jane Doe");
                      PressOk(d);  // no further prompt
                  }),
              QDialog::Accepted);
}

}  // namespace
}  // namespace lab
