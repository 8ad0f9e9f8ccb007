/*
 * Tests the password dialog and the password-change confirmation dialog, each shown through the
 * scripted desktop that plays the user's part. Attempt clears the field, scripts one typing and an
 * OK press, and runs the dialog. AskPassword repeats Attempt for as long as the dialog answers
 * kRetry, as the main window does. The tests check the result codes, the denial message after
 * three wrong passwords, the attempt count kept between showings and reset by Init, and that a
 * change is confirmed only by exactly the same text.
 */
#include "settings/password_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "prompter_script.h"

namespace lab {
namespace {

// Both helpers find widgets by object name, so the dialogs must keep the names "Password", "OKBtn"
// and "CancelBtn".
QLineEdit* PasswordField(QDialog& dialog) {
    return dialog.findChild<QLineEdit*>("Password");
}
void Press(QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(button)->click();
}

// One showing of the password dialog: the text is typed into the emptied field and OK pressed.
int Attempt(testing::TestDesktop& desktop, TPasswordDlg& dialog, const std::string& text) {
    // The field must start each showing empty, which the scripted step checks before it types.
    dialog.ClearPassword();
    desktop.dialogs.Expect("Password Required", [text](QDialog& d) {
        EXPECT_TRUE(PasswordField(d)->text().isEmpty());
        PasswordField(d)->setText(QString::fromLatin1(text.c_str()));
        Press(d, "OKBtn");
    });
    // Run returns the dialog's code: kRetry asks for another showing, and Accepted or Rejected
    // ends the loop.
    return desktop.dialogs.Run(dialog);
}

// The main window's way with the password dialog: shown again while it asks for a retry. Each
// typed text is one attempt; the result is the code of the last showing.
int AskPassword(testing::TestDesktop& desktop, TPasswordDlg& dialog,
                const std::vector<std::string>& typed) {
    int result = QDialog::Rejected;
    std::size_t next = 0;
    // The loop runs at least once. It stops early with a failure when the dialog asks for more
    // showings than there are texts. For example, {"quob", "QUOB ", "QUOB"} gives kRetry, kRetry,
    // then Accepted, leaving next at 3.
    do {
        if (next == typed.size()) {
            ADD_FAILURE() << "dialog shown again after the last attempt";
            break;
        }
        result = Attempt(desktop, dialog, typed[next++]);
    } while (result == TPasswordDlg::kRetry);
    // Any text left unused means the dialog settled sooner than the case expected.
    EXPECT_EQ(next, typed.size()) << "attempts left unused";
    return result;
}

TEST(PasswordDlg, AtMostThreeAttempts) {
    struct Case {
        const char* name;
        std::string expected;
        std::vector<std::string> typed;
        int result;
    };
    const Case cases[] = {
        {"right at once", "QUOB", {"QUOB"}, QDialog::Accepted},
        {"right at the third", "QUOB", {"quob", "QUOB ", "QUOB"}, QDialog::Accepted},
        {"empty password", "", {""}, QDialog::Accepted},
        {"cut to 16",
         "ABCDEFGHIJKLMNOPQ",
         {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
         QDialog::Accepted},
        {"case differs three times", "Secret", {"secret", "SECRET", "sEcReT"}, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestDesktop desktop;
        TPasswordDlg dialog(desktop.platform);
        dialog.Init(c.expected);
        // Only a final denial expects the stop message, and the scripted prompter fails the test
        // on any prompt it was not told to expect. In the "cut to 16" case, the 17-letter typing
        // gets a retry and the 16-letter one is accepted.
        if (c.result == QDialog::Rejected) {
            desktop.prompts.ExpectMessage("Options Access Denied!", "Too Many Invalid Passwords!",
                                          Answer::Ok, Buttons::Ok, Icon::Stop);
        }
        EXPECT_EQ(AskPassword(desktop, dialog, c.typed), c.result);
        // Each OK press counts as one attempt, so the count equals the number of texts typed.
        EXPECT_EQ(dialog.Attempts(), static_cast<int>(c.typed.size()));
    }
}

// Cancel ends the dialog as Rejected even when the right password is in the field. No attempt is
// counted and no message is expected.
TEST(PasswordDlg, CancelDeniesWithoutMessage) {
    testing::TestDesktop desktop;
    TPasswordDlg dialog(desktop.platform);
    dialog.Init("QUOB");
    desktop.dialogs.Expect("Password Required", [](QDialog& d) {
        EXPECT_EQ(PasswordField(d)->echoMode(), QLineEdit::Password);
        PasswordField(d)->setText("QUOB");
        Press(d, "CancelBtn");
    });
    EXPECT_EQ(desktop.dialogs.Run(dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.Attempts(), 0);
}

// After two wrong attempts, Init sets the count back to zero, so a third wrong text gets only
// kRetry instead of the denial.
TEST(PasswordDlg, InitStartsTheAttemptsAnew) {
    testing::TestDesktop desktop;
    TPasswordDlg dialog(desktop.platform);
    dialog.Init("QUOB");
    EXPECT_EQ(Attempt(desktop, dialog, "x"), TPasswordDlg::kRetry);
    EXPECT_EQ(Attempt(desktop, dialog, "y"), TPasswordDlg::kRetry);
    dialog.Init("QUOB");
    EXPECT_EQ(dialog.Attempts(), 0);
    EXPECT_EQ(Attempt(desktop, dialog, "z"), TPasswordDlg::kRetry);  // no denial yet
    EXPECT_EQ(Attempt(desktop, dialog, "QUOB"), QDialog::Accepted);
}

// Case, a trailing space and an empty field all leave the change unconfirmed, though OK still
// returns Accepted. Cancel returns Rejected. pending is declared outside the loop, so the pointer
// given to each dialog stays valid while it runs.
TEST(PasswordDlg1, ConfirmedOnlyWhenTypedExactlyAgain) {
    struct Case {
        const char* typed;
        const char* button;
        int result;
        bool confirmed;
    };
    const Case cases[] = {
        {"New-Pass", "OKBtn", QDialog::Accepted, true},
        {"new-pass", "OKBtn", QDialog::Accepted, false},
        {"New-Pass ", "OKBtn", QDialog::Accepted, false},
        {"", "OKBtn", QDialog::Accepted, false},
        {"New-Pass", "CancelBtn", QDialog::Rejected, false},
    };
    const std::string pending = "New-Pass";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.button);
        testing::TestDesktop desktop;
        TPasswordDlg1 dialog(desktop.platform);
        dialog.SetNewPassword(&pending);
        EXPECT_FALSE(dialog.Confirmed());
        desktop.dialogs.Expect("Confirm Password Change", [&c](QDialog& d) {
            EXPECT_EQ(PasswordField(d)->echoMode(), QLineEdit::Password);
            PasswordField(d)->setText(c.typed);
            Press(d, c.button);
        });
        EXPECT_EQ(desktop.dialogs.Run(dialog), c.result);
        EXPECT_EQ(dialog.Confirmed(), c.confirmed);
    }
}

}  // namespace
}  // namespace lab
