// The help text window and the topic list dialog with scripted prompts, dialogs and printing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <filesystem>
#include <fstream>

#include "foundation/io_error.h"
#include "help/help_list_dlg.h"
#include "help/help_win.h"
#include "platform/search_text_dlg.h"
#include "prompter_script.h"
#include "settings/login_record.h"

namespace lab {
namespace {

// The trailing slash lets the tests append a bare file name such as "window.lst" or "nofile.hlp"
// directly.
const std::string kFolder = std::string(LAB_FIXTURES_DIR) + "/";

// A step that searches for `text` from the top of the list.
ScriptedDialogs::Step Searching(const QString& text) {
    // The step is handed to desktop.dialogs.Expect and runs on the dialog once it opens. It fills
    // the search field and presses the search-from-top button. `text` is captured by value, so the
    // step outlives the caller's argument.
    return [text](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("SrchStr1")->setText(text);
        dialog.findChild<QPushButton*>("SrchTopBtn")->click();
    };
}

// Fixture members are built in declaration order: desktop, then list, context and search, and win
// last. This matters because list.Load reports through desktop.prompts, and win holds references
// to platform, context and search, so all of them must exist before it.
class HelpWindowTest : public ::testing::Test {
protected:
    HelpWindowTest() {
        list.Load(desktop.prompts, kFolder + "window.lst");
        // The window and the topic list dialog find the topics through context.ActiveTopicList; a
        // test that sets it to null checks the error path.
        context.ActiveTopicList = &list;
        context.HelpFolder = kFolder;
    }
    // Every call sets RecordVisit to 1 before ShowTopic, whatever an earlier link, Back or Show
    // left in it.
    void Show(const std::string& title, const std::string& file = "window.hlp") {
        context.SetTopic(title, file);
        win.RecordVisit = 1;
        win.ShowTopic();
    }
    // Tests compare this caption in the form "Help - <topic>" to learn which topic is shown.
    std::string Caption() const { return win.windowTitle().toStdString(); }

    testing::TestDesktop desktop;
    HelpList list;
    HelpContext context;
    TGetSrchStrDlg search;
    THelpWin win{desktop.platform, context, search};
};

TEST_F(HelpWindowTest, LinksBelowRelatedTopicsAndBackThroughHistory) {
    Show("Pulse Period");
    EXPECT_EQ(Caption(), "Help - Pulse Period");
    EXPECT_FALSE(win.BackEnabled());
    win.LineDoubleClick(1);  // above "RELATED TOPICS": nothing happens
    EXPECT_EQ(Caption(), "Help - Pulse Period");
    win.LineDoubleClick(3);
    EXPECT_EQ(Caption(), "Help - Dispersion Measure");
    win.LineDoubleClick(4);
    EXPECT_EQ(Caption(), "Help - Sky Map");
    EXPECT_TRUE(win.BackEnabled());
    // The history is now Pulse Period, Dispersion Measure, Sky Map; Back steps to Dispersion
    // Measure.
    win.BackClick();
    EXPECT_EQ(Caption(), "Help - Dispersion Measure");
    EXPECT_TRUE(win.BackEnabled());
    // A new link and Back return to the topic Back had shown.
    win.LineDoubleClick(3);
    EXPECT_EQ(Caption(), "Help - Pulse Period");
    win.BackClick();
    EXPECT_EQ(Caption(), "Help - Dispersion Measure");
    // Trace: after the new link the two Backs reach Dispersion Measure and then Pulse Period. Sky
    // Map is never reached again, so following a link after Back drops the entry Back had left.
    win.BackClick();
    EXPECT_EQ(Caption(), "Help - Pulse Period");
    EXPECT_FALSE(win.BackEnabled());
    win.CloseTopicClick();
    // Closing the topic empties the whole history, not just the current entry.
    EXPECT_TRUE(win.History.IsEmpty());
}

TEST_F(HelpWindowTest, ReportsTopicsThatCannotBeShown) {
    const std::string notAvailable = "\r\n\r\nHelp on this topic is not available at this time.";
    struct Case {
        std::string title, file, messageTitle, message;
    } cases[] = {
        {"Tiny", "window.hlp", "No Text for Topic", "Help Topic: Tiny" + notAvailable},
        {"Missing", "window.hlp", "Topic Not Found", "Help Topic: Missing" + notAvailable},
        {"Gone", "nofile.hlp", "Help Not Available",
         "Cannot Access Help File " + kFolder + "nofile.hlp\r\n\r\n" +
             IoErrorText(io::FileNotFound)},
    };
    // Each case expects exactly one message answered with Ok, and the window must then show no
    // lines.
    for (const Case& c : cases) {
        desktop.prompts.ExpectMessage(c.messageTitle, c.message, Answer::Ok);
        Show(c.title, c.file);
        desktop.prompts.VerifyDone();
        EXPECT_TRUE(win.Lines().empty()) << c.title;
    }
    // With no help folder, FormActivate reports the missing parameters and must not open a file,
    // so FileOpened stays 0.
    context.HelpFolder.clear();
    desktop.prompts.ExpectMessage("Error", "THelpWin Parameters Not Set!", Answer::Ok);
    win.FormActivate();
    EXPECT_EQ(win.FileOpened, 0);
}

// Help files written on other desktops or damaged: every line end counts, zero and high bytes
// are shown as they are, a line of any length is broken for showing, and a file that has no text
// for the topic says so.
TEST_F(HelpWindowTest, HelpFilesFromOtherDesktopsAndDamagedFiles) {
    // The temporary folder and damaged.hlp are removed when `folder` goes out of scope.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    context.HelpFolder = folder.path().toStdString() + "/";
    const std::string text(60, 't');  // wide enough to count as text
    const std::string longLine(100000, 'w');
    // Expected layout: a blank " " line, then 72-character slices padded with two spaces on each
    // side, then a closing " ". For 100000 characters that is 1388 full slices plus one of 64,
    // since substr clamps at the end.
    std::vector<std::string> longShown = {" "};
    for (std::size_t at = 0; at < longLine.size(); at += 72) {
        longShown.push_back("  " + longLine.substr(at, 72) + "  ");
    }
    longShown.emplace_back(" ");
    const std::string notAvailable = "\r\n\r\nHelp on this topic is not available at this time.";
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> lines;  // shown; empty: the message below instead
        std::string messageTitle;
    };
    // Only the text under the "*Pulse*" header is expected, up to the next header. In the mixed
    // case the "\n\r\n" pair gives one empty line, shown as four spaces. In the UTF-8 case the
    // two-byte letters each count as one column, so the first shown line is "ЖЖ" plus 70 w's (72
    // columns), and the last w wraps.
    const Case cases[] = {
        {"CR line ends",
         "*Pulse*\r" + text + "\r*Sky Map*\rother\r",
         {" ", "  " + text + "  ", " "},
         ""},
        {"mixed line ends, none at the end",
         "*Other*\r\nx\n*Pulse*\r" + text + "\n\r\n" + text,
         {" ", "  " + text + "  ", "    ", "  " + text + "  ", " "},
         ""},
        {"zero bytes, and high bytes of an older Latin-1 file",
         std::string("\0\xB0\xE9\xFF ", 5) + text,
         {" ", "  " + std::string("\0\u00B0\u00E9\u00FF ", 8) + text + "  ", " "},
         ""},
        {"a UTF-8 file: a letter of several bytes counts once in the width",
         "\u0416\u0416" + std::string(71, 'w'),
         {" ", "  \u0416\u0416" + std::string(70, 'w') + "  ", "  w  ", " "},
         ""},
        {"a line of a hundred thousand characters", longLine, longShown, ""},
        {"a header without text", "*Pulse*\r\n*Other*\r\n" + text, {}, "No Text for Topic"},
        {"empty", "", {}, "No Text for Topic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Binary mode writes the bytes unchanged. The temporary stream is flushed and closed at
        // the end of the statement, before Show reads the file.
        std::ofstream(folder.path().toStdString() + "/damaged.hlp", std::ios::binary) << c.file;
        // Only the cases that expect no shown lines expect the information message instead.
        if (!c.messageTitle.empty()) {
            desktop.prompts.ExpectMessage(c.messageTitle, "Help Topic: Pulse" + notAvailable,
                                          Answer::Ok, Buttons::Ok, Icon::Information);
        }
        Show("Pulse", "damaged.hlp");
        desktop.prompts.VerifyDone();
        EXPECT_EQ(win.Lines(), c.lines);
    }
}

TEST_F(HelpWindowTest, ActivationReloadsTheTopicFromItsFile) {
    // This fixed folder under the system temp directory is not removed, so one.hlp is simply
    // overwritten on later runs.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lab_help_win";
    std::filesystem::create_directories(folder);
    const std::string longText(60, 'x');
    // One 60-character line shows as three lines: blank, padded text, blank.
    std::ofstream(folder / "one.hlp") << longText << "\n";
    context.HelpFolder = folder.string() + "/";
    Show("Anything", "one.hlp");
    ASSERT_EQ(win.Lines().size(), 3u);
    // Rewriting the file with two lines and then activating must give four shown lines, proving
    // FormActivate reads the file again.
    std::ofstream(folder / "one.hlp") << longText << "\n" << longText << "\n";
    win.FormActivate();
    EXPECT_EQ(win.Lines().size(), 4u);
}

TEST_F(HelpWindowTest, SearchSelectsFirstLineOfABrokenPhrase) {
    Show("Sky Map");
    desktop.dialogs.Expect("Find Help Item", Searching("distance to the"));
    win.SearchTextClick();
    // "distance to the" is split across two lines of Sky Map, and row 2 is the line where the
    // phrase starts.
    EXPECT_EQ(win.SelectedRow(), 2);
    desktop.dialogs.Expect("Find Help Item", Searching("quasar"));
    desktop.prompts.ExpectMessage("String Not Found", "\"quasar\" Not Found.", Answer::Ok);
    win.SearchTextClick();
}

// On a desktop the search dialog belongs to the help window while it is shown (the desktop gives
// the activation back to the help window, not to the window that made the dialog), and every
// activation reloads the topic: the hit stays selected and in view, and "From Cursor" goes on
// behind it.
TEST_F(HelpWindowTest, SearchHitSurvivesTheReturnToTheWindow) {
    Show("Sky Map");
    QCoreApplication::processEvents();  // the window manager activates the help window
    ASSERT_TRUE(win.isActiveWindow());
    // Builds a dialog step that asserts the search dialog's transient parent is the help window.
    // The step then moves the activation to the dialog before searching, the way a desktop would.
    const auto searching = [this](const QString& text, const char* button) {
        return [this, text, button](QDialog& dialog) {
            ASSERT_NE(dialog.windowHandle(), nullptr);
            EXPECT_EQ(dialog.windowHandle()->transientParent(), win.windowHandle());
            dialog.activateWindow();  // the dialog takes the activation from the help window
            QCoreApplication::processEvents();
            dialog.findChild<QLineEdit*>("SrchStr1")->setText(text);
            dialog.findChild<QPushButton*>(button)->click();
        };
    };
    struct Case {
        const char* button;
        int hit;  // "pulsars" on the first text line, "pulsar." behind the broken line
    } cases[] = {{"SrchTopBtn", 1}, {"SrchNextBtn", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        desktop.dialogs.Expect("Find Help Item", searching("pulsar", c.button));
        win.SearchTextClick();
        // The dialog took the activation and has closed, so the help window is not active until
        // the next line gives the activation back.
        EXPECT_FALSE(win.isActiveWindow());
        win.activateWindow();  // back to the help window, as the window manager does it
        QCoreApplication::processEvents();
        ASSERT_TRUE(win.isActiveWindow());
        EXPECT_EQ(search.windowHandle()->transientParent(), nullptr);  // its own owner again
        EXPECT_EQ(win.SelectedRow(), c.hit);
        auto* box = win.findChild<QListWidget*>("HelpListBox");
        // The reload on activation must keep the hit row inside the list's visible viewport, not
        // just selected.
        EXPECT_TRUE(box->viewport()->rect().intersects(box->visualItemRect(box->item(c.hit))));
    }
}

TEST_F(HelpWindowTest, PrintsTheTopicToTheChosenPrinter) {
    LoginRecord login;
    login.Name1 = "Ada Lovelace";
    win.SetPrintIdentity(&login, "");
    Show("Pulse Period");
    const std::string pdf = (std::filesystem::temp_directory_path() / "lab_help_topic.pdf").string();
    // Removing an old PDF first makes the size check below measure only this run's output.
    std::filesystem::remove(pdf);
    desktop.printing.ExpectPdf(pdf);
    win.PrintTopicClick();
    // The document name ends with the login's Name1.
    EXPECT_EQ(desktop.printing.LastDocName(), "VORN Pulsar Exercise - Ada Lovelace");
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    // After printing, the window is re-enabled and the busy depth has returned to 0.
    EXPECT_TRUE(win.isEnabled());
    EXPECT_EQ(desktop.prompts.BusyDepth(), 0);
}

TEST_F(HelpWindowTest, ShowTopicsOpensTheChosenTopic) {
    Show("Pulse Period");
    ASSERT_TRUE(win.TopicsEnabled());
    desktop.dialogs.Expect("Select Help Topic", [](QDialog& dialog) {
        auto& dlg = static_cast<THelpLstDlg&>(dialog);
        // Row 2 of the topic list is Sky Map. ReadTopicClick is called directly because the dialog
        // is run by the scripted runner.
        dialog.findChild<QListWidget*>("TopicListBox")->setCurrentRow(2);
        dlg.ReadTopicClick();
    });
    win.ShowTopicsClick();
    EXPECT_EQ(Caption(), "Help - Sky Map");
    // Choosing a topic adds it to the history after Pulse Period.
    EXPECT_EQ(win.History.LastIndex(), 1);
}

// A window placed low on the screen, then given a longer topic, stays on the screen.
TEST_F(HelpWindowTest, TheWindowStaysOnTheScreenWhenATopicMakesItTaller) {
    Show("Pulse Period");
    ASSERT_TRUE(win.isVisible());
    const QRect area = win.screen()->availableGeometry();
    for (const char* topic : {"Dispersion Measure", "Sky Map", "Pulse Period"}) {
        SCOPED_TRACE(topic);
        // Places the window half past the right edge and 20 pixels above the bottom of the
        // available area, so any topic forces it back inside.
        win.move(area.right() - win.width() / 2, area.bottom() - 20);
        Show(topic);
        EXPECT_TRUE(area.contains(win.frameGeometry()));
    }
}

class HelpListDialogTest : public HelpWindowTest {
protected:
    // ClearAndSelect leaves only `row` selected, so ReadTopicClick and the search act on that row
    // alone.
    void Pick(int row) { box().setCurrentRow(row, QItemSelectionModel::ClearAndSelect); }
    QListWidget& box() { return *dlg.findChild<QListWidget*>("TopicListBox"); }
    THelpLstDlg dlg{desktop.platform, context, search};
};

TEST_F(HelpListDialogTest, ReadsTopicsOnlyAndExplainsHeadings) {
    dlg.FormActivate();
    // window.lst gives 10 rows. Row 7 is the "-Receivers-" heading, row 8 a topic under it, and
    // row 9 a separator.
    ASSERT_EQ(box().count(), 10);
    Pick(7);
    desktop.prompts.ExpectMessage("Topic Heading", "Select a Topic Under \"-Receivers-\"",
                                  Answer::Ok, Buttons::Ok, Icon::Information);
    dlg.ReadTopicClick();
    Pick(9);  // the separator behind the group
    dlg.ReadTopicClick();
    // The separator only beeps, once, with no message, and the dialog stays Rejected until a real
    // topic is read.
    EXPECT_EQ(desktop.prompts.Beeps(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    desktop.prompts.VerifyDone();
    Pick(8);
    dlg.ReadTopicClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(list.Selected, 8);
}

TEST_F(HelpListDialogTest, FindsTitlesAndReportsMisses) {
    dlg.FormActivate();
    // The blanks around "gain" do not stop the match on row 8.
    desktop.dialogs.Expect("Find Help Topic", Searching("  gain "));
    dlg.FindTopicClick();
    EXPECT_EQ(dlg.SelectedRow(), 8);
    desktop.dialogs.Expect("Find Help Topic", Searching("receivers"));
    desktop.prompts.ExpectMessage("String Not Found", "\"receivers\" Not Found.", Answer::Ok);
    dlg.FindTopicClick();
    // A miss reports "Not Found" and leaves the earlier selection on row 8.
    EXPECT_EQ(dlg.SelectedRow(), 8);
}

TEST_F(HelpListDialogTest, WithoutListShowsNothing) {
    context.ActiveTopicList = nullptr;
    desktop.prompts.ExpectMessage("Error", "No Help List to Display!", Answer::Ok);
    dlg.FormActivate();
    // Without a list the box stays empty after the error message.
    EXPECT_EQ(box().count(), 0);
}

}  // namespace
}  // namespace lab
