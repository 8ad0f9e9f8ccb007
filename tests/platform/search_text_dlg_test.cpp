/*
 * Drives the search-text dialog through a scripted dialog runner. Each Run queues a step under the
 * dialog's caption, the runner shows the dialog, and the step acts as the student. The test then
 * reads the dialog's public fields SearchFrom, SearchText and CaseDependent. The fixture keeps one
 * dialog across runs, so state carried over from an earlier search is tested too, and
 * SearchedBefore sets up that state. Keys arrive as real press and release events, so
 * default-button and Escape handling take part.
 */
#include "platform/search_text_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "prompter_script.h"

namespace lab {
namespace {

// These lookups go by the widgets' object names, so the helpers depend on the dialog keeping those
// names.
QLineEdit* Edit(QDialog& dialog) {
    return dialog.findChild<QLineEdit*>("SrchStr1");
}
QCheckBox* CaseBox(QDialog& dialog) {
    return dialog.findChild<QCheckBox*>("CaseCheck");
}
void Press(QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(button)->click();
}

// A key struck on `widget` as the keyboard would strike it.
void Key(QWidget* widget, int key, const QString& text = {}) {
    // Both a press and a release pass through the event system, so the widget sees a complete
    // keystroke; Return in the edit can reach the default button this way.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}
void Type(QWidget* widget, const QString& text) {
    // The key code is the upper-case character's code, the form Qt uses for letter keys, while the
    // event text carries the character as typed.
    for (const QChar c : text) Key(widget, c.toUpper().unicode(), QString(c));
}

class SearchTextDlgTest : public ::testing::Test {
protected:
    // Shows the dialog under the measurement list's caption; `step` acts as the student.
    int Run(ScriptedDialogs::Step step) {
        // The runner matches a step by caption, so the title is set before each run; a fresh
        // dialog is titled "Find Help Topic".
        dialog.setWindowTitle("Find Record Containing...");
        desktop.dialogs.Expect("Find Record Containing...", std::move(step));
        // Returns the dialog's result code, QDialog::Accepted or QDialog::Rejected.
        return desktop.dialogs.Run(dialog);
    }
    // The request of an earlier search: "Vela", case counted, from the cursor.
    void SearchedBefore() {
        Run([](QDialog& d) {
            Edit(d)->setText("Vela");
            CaseBox(d)->setChecked(true);
            Press(d, "SrchNextBtn");
        });
        // A fatal assertion in a void helper ends only the helper, not the test that called it.
        ASSERT_EQ(dialog.SearchFrom, TGetSrchStrDlg::kFromCursor);
    }

    testing::TestDesktop desktop;
    TGetSrchStrDlg dialog;
};

TEST_F(SearchTextDlgTest, StartsAsACancelledEmptyRequest) {
    EXPECT_EQ(dialog.windowTitle(), "Find Help Topic");
    EXPECT_EQ(dialog.SearchFrom, TGetSrchStrDlg::kCancelled);
    EXPECT_EQ(dialog.SearchText, "");
    EXPECT_EQ(dialog.CaseDependent, 0);
    // From Top is the default button, which is why Return in the edit gives kFromTop in the next
    // test.
    EXPECT_TRUE(dialog.findChild<QPushButton*>("SrchTopBtn")->isDefault());
}

// Each way of leaving the dialog, after an earlier search from the cursor.
TEST_F(SearchTextDlgTest, HowTheDialogIsLeftDecidesWhereTheSearchBegins) {
    struct Case {
        const char* what;
        const char* text;
        std::function<void(QDialog&)> leave;
        int result;
        std::uint8_t searchFrom;
        std::string searchText;  // as stored afterwards
    };
    // With nothing typed, either search button ends as Rejected and kCancelled with an empty
    // stored text. Cancel, Escape and closing the window keep "Vela" from the earlier search,
    // though "B0329" was typed.
    const Case cases[] = {
        {"From Top", "B0329", [](QDialog& d) { Press(d, "SrchTopBtn"); }, QDialog::Accepted,
         TGetSrchStrDlg::kFromTop, "B0329"},
        {"From Cursor", "B0329", [](QDialog& d) { Press(d, "SrchNextBtn"); }, QDialog::Accepted,
         TGetSrchStrDlg::kFromCursor, "B0329"},
        {"Return presses From Top", "B0329", [](QDialog& d) { Key(Edit(d), Qt::Key_Return); },
         QDialog::Accepted, TGetSrchStrDlg::kFromTop, "B0329"},
        {"From Top with nothing typed", "", [](QDialog& d) { Press(d, "SrchTopBtn"); },
         QDialog::Rejected, TGetSrchStrDlg::kCancelled, ""},
        {"From Cursor with nothing typed", "", [](QDialog& d) { Press(d, "SrchNextBtn"); },
         QDialog::Rejected, TGetSrchStrDlg::kCancelled, ""},
        {"Cancel keeps the last text", "B0329", [](QDialog& d) { Press(d, "SrchCancelBtn"); },
         QDialog::Rejected, TGetSrchStrDlg::kCancelled, "Vela"},
        {"Escape", "B0329", [](QDialog& d) { Key(&d, Qt::Key_Escape); }, QDialog::Rejected,
         TGetSrchStrDlg::kCancelled, "Vela"},
        {"window closed", "B0329", [](QDialog& d) { d.close(); }, QDialog::Rejected,
         TGetSrchStrDlg::kCancelled, "Vela"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case first repeats the earlier search, so each starts from the same stored "Vela"
        // request whatever the previous case left.
        SearchedBefore();
        const int result = Run([&c](QDialog& d) {
            Edit(d)->setText(c.text);
            c.leave(d);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.SearchFrom, c.searchFrom);
        EXPECT_EQ(dialog.SearchText, c.searchText);
    }
}

TEST_F(SearchTextDlgTest, OffersTheLastRequestAgainUntilReset) {
    SearchedBefore();
    EXPECT_EQ(dialog.SearchText, "Vela");
    EXPECT_EQ(dialog.CaseDependent, 1);

    Run([](QDialog& d) {
        EXPECT_EQ(Edit(d)->text(), "Vela");
        EXPECT_EQ(Edit(d)->selectedText(), "Vela");  // typing replaces it
        EXPECT_EQ(d.focusWidget(), Edit(d));
        EXPECT_TRUE(CaseBox(d)->isChecked());
        // Typing instead of setText shows that a keystroke replaces the preselected old text.
        Type(Edit(d), "Crab");
        CaseBox(d)->setChecked(false);
        Press(d, "SrchTopBtn");
    });
    EXPECT_EQ(dialog.SearchText, "Crab");
    EXPECT_EQ(dialog.CaseDependent, 0);
    EXPECT_EQ(dialog.SearchFrom, TGetSrchStrDlg::kFromTop);

    // Setting the flag by hand shows that Reset clears it, rather than the 0 left over from the
    // run above.
    dialog.CaseDependent = 1;
    dialog.Reset();
    EXPECT_EQ(dialog.SearchText, "");
    EXPECT_EQ(dialog.CaseDependent, 0);
    Run([](QDialog& d) {
        EXPECT_EQ(Edit(d)->text(), "");
        EXPECT_FALSE(CaseBox(d)->isChecked());
    });
}

// 95 keystrokes go to an edit limited to 80. The 15 beyond the limit are dropped, and only the 80
// that fit are stored.
TEST_F(SearchTextDlgTest, NoMoreThanEightyCharactersCanBeTyped) {
    const std::string typed(95, 'x');
    Run([&typed](QDialog& d) {
        EXPECT_EQ(Edit(d)->maxLength(), 80);
        Type(Edit(d), QString::fromStdString(typed));
        EXPECT_EQ(Edit(d)->text().size(), 80);
        Press(d, "SrchTopBtn");
    });
    EXPECT_EQ(dialog.SearchText, std::string(80, 'x'));
}

}  // namespace
}  // namespace lab
