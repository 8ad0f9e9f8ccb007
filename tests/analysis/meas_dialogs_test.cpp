// The "&Results" commands of the analysis window with their real dialogs: recording the
// readings of each display, reviewing the list (find, edit, delete), saving, clearing and the
// question before the spreadsheet.

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <fstream>

#include "analysis/meas_list_dlg.h"
#include "analysis_window.h"
#include "foundation/io_error.h"
#include "foundation/safe_file.h"

namespace lab {
namespace {

using testing::AnalysisWindowTest;

// The dialog title names the cursor by the display number, one more than the display index.
const std::string kTitle1 = "Record Current Measurements - Cursor 1";
const std::string kTitle3 = "Record Current Measurements - Cursor 3";

// Tries an edit, then a label, then a group box of that name. The name must belong to one of these
// three kinds.
QString Shown(QDialog& dialog, const char* name) {
    if (auto* edit = dialog.findChild<QLineEdit*>(name)) return edit->text();
    if (auto* label = dialog.findChild<QLabel*>(name)) return label->text();
    return dialog.findChild<QGroupBox*>(name)->title();
}
void Type(QDialog& dialog, const char* name, const QString& text) {
    dialog.findChild<QLineEdit*>(name)->setText(text);
}
void Press(QDialog& dialog, const char* name) {
    dialog.findChild<QPushButton*>(name)->click();
}
QListWidget& ListBox(QDialog& dialog) {
    return *dialog.findChild<QListWidget*>("MeasListBox");
}
// A step that answers the dialog with one button.
ScriptedDialogs::Step Pressing(const char* name) {
    // The step keeps only the pointer, which works because every caller passes a string literal.
    return [name](QDialog& dialog) { Press(dialog, name); };
}

class MeasDialogsTest : public AnalysisWindowTest {
protected:
    // A click is a press and a release at the same point on one display. The first test shows the
    // left button setting a display's cursor and the right button the reference cursor.
    void Click(TPlsrAnalysisForm1& form, int display, Qt::MouseButton button, QPoint at) {
        form.DispBoxMouseDown(display, button, at);
        form.DispBoxMouseUp(display, button, at);
    }
    // Records display 0's readings with a comment through the record dialog.
    void RecordDisplay1(TPlsrAnalysisForm1& form, const QString& comment) {
        // At x = 100 on display 0, a flat recording reads 1.000000 s, so a reading is pending
        // before Record1 opens its dialog.
        Click(form, 0, Qt::LeftButton, {100, 30});
        desktop.dialogs.Expect(kTitle1, [comment](QDialog& dialog) {
            Type(dialog, "CommentEd", comment);
            Press(dialog, "OKBtn");
        });
        form.Record1Click();
    }
    void ExpectSaveDialog(const std::optional<std::string>& path) {
        prompts.ExpectSaveFile("Select File Name for Data Save", path);
    }
    // The save conversation that appends to the existing file `name` of the folder.
    void ExpectAppendTo(const std::string& name) {
        // The append conversation runs in this order: the save dialog, the overwrite question
        // answered No (append), then the confirmation naming the append.
        ExpectSaveDialog(Folder() + name);
        prompts.ExpectMessage("Overwrite Existing File?",
                              "The File " + Folder() + name +
                                  " Already Exists.\r\n\r\nOverwrite Existing Data With New "
                                  "Measurements?\r\n\r\n\"No\" => Append To Existing Data\r\n"
                                  "\"Cancel\" => Select New File Name",
                              Answer::No);
        prompts.ExpectMessage("Verify Data Save", "Appending Data to " + Folder() + name,
                              Answer::Ok);
    }
    std::string Read(const std::string& name) {
        std::string text;
        EXPECT_EQ(ReadWholeFile(Folder() + name, text), io::Ok);
        return text;
    }
    // The search resumes one character past each find, so overlapping occurrences are counted too.
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(MeasDialogsTest, EachPendingDisplayGetsItsOwnDialog) {
    // Two slaves make three receivers, so display 3 exists and carries the third frequency, 1400
    // MHz.
    RecordFlat(2, 20);
    auto form = Open();
    Click(*form, 0, Qt::RightButton, {0, 30});   // reference cursor on time 0
    Click(*form, 0, Qt::LeftButton, {100, 30});  // display 1: 1.000000 s
    Click(*form, 2, Qt::LeftButton, {150, 30});  // display 3: 1.500000 s
    ASSERT_TRUE(Enabled(*form, "Record1"));

    // One dialog opens per pending display, in display order. The first is confirmed and the
    // second is cancelled.
    desktop.dialogs.Expect(kTitle1, [](QDialog& dialog) {
        EXPECT_EQ(Shown(dialog, "PanelBox"), "B0329+54 (Receiver 1)");
        EXPECT_EQ(Shown(dialog, "JDLbl"), "Julian Date (-2,400,000): 0.00000000");
        EXPECT_EQ(Shown(dialog, "FreqLbl"), "Frequency (MHz): 408.00");
        EXPECT_EQ(Shown(dialog, "GainLbl"), "Gain: 1.000");
        EXPECT_EQ(Shown(dialog, "RefEd"), "0.000000");
        EXPECT_EQ(Shown(dialog, "VertEd"), "1.000000");
        EXPECT_EQ(Shown(dialog, "CommentEd"), "");
        EXPECT_EQ(dialog.findChild<QLineEdit*>("CommentEd")->maxLength(), 80);
        Type(dialog, "CommentEd", "first \"pulse\"");
        Press(dialog, "OKBtn");
    });
    desktop.dialogs.Expect(kTitle3, [](QDialog& dialog) {
        EXPECT_EQ(Shown(dialog, "PanelBox"), "B0329+54 (Receiver 3)");
        EXPECT_EQ(Shown(dialog, "FreqLbl"), "Frequency (MHz): 1400.00");
        Type(dialog, "CommentEd", "lost");
        Press(dialog, "CancelBtn");
    });
    form->Record1Click();
    desktop.dialogs.VerifyDone();

    ASSERT_EQ(measurements.Count(), 1u);
    // The inner quotes of the comment are doubled, CSV style. The last three fields come from the
    // recording: 1600 points, the interval as "10.00", and aperture 100.
    EXPECT_EQ(measurements.Lines()[0],
              "\"B0329+54\",408.00,1.000,\"\",1.000000,\"\",0.00000000,\"first \"\"pulse\"\"\","
              "1600,10.00,100");
    EXPECT_FALSE(form->Display(0).ReadingPending);
    EXPECT_TRUE(form->Display(2).ReadingPending);
    // Record1 stays on while any display still has a reading pending.
    EXPECT_TRUE(Enabled(*form, "Record1"));  // a dialog was cancelled
    EXPECT_TRUE(Enabled(*form, "Save2"));
    EXPECT_TRUE(Enabled(*form, "Review1"));
    EXPECT_FALSE(form->MeasurementsSaved());
    // Index 2 belongs to display 3.
    EXPECT_EQ(readings.Comment[2], "");  // the cancelled comment is dropped

    // Only display 3 is still pending.
    desktop.dialogs.Expect(kTitle3, Pressing("OKBtn"));
    form->Record1Click();
    EXPECT_EQ(measurements.Count(), 2u);
    EXPECT_FALSE(Enabled(*form, "Record1"));
}

TEST_F(MeasDialogsTest, SavingWritesTheFileAndAnAppendAddsNoHeader) {
    RecordFlat(0, 20);
    auto form = Open();
    RecordDisplay1(*form, "one");
    // The proposed name is the login's student id plus ".CSV", in the student folder, as the
    // recorded request shows.
    ExpectSaveDialog(Folder() + "DEMO.CSV");
    prompts.ExpectMessage("Verify Data Save", "Writing Data to " + Folder() + "DEMO.CSV",
                          Answer::Ok);
    form->Save2Click();
    prompts.VerifyDone();
    ASSERT_EQ(prompts.saved.size(), 1u);
    EXPECT_EQ(prompts.saved[0].folder, Folder());
    EXPECT_EQ(prompts.saved[0].fileName, "DEMO.CSV");
    EXPECT_TRUE(form->MeasurementsSaved());
    EXPECT_FALSE(Enabled(*form, "Save2"));
    EXPECT_FALSE(Enabled(*form, "Record1"));
    EXPECT_TRUE(Enabled(*form, "Review1"));
    EXPECT_EQ(readings.VertTime[0], 0);
    // The file opens with a quoted date and time from the test clock, ended by CR LF; that line is
    // exactly 25 characters long.
    EXPECT_EQ(Read("DEMO.CSV").substr(0, 25), "\"12/09/2025\",\"12:00:00\"\r\n");

    // A second measurement appended to the same file: only the new line goes behind the old
    // ones, and no second header.
    desktop.clock.AdvanceSeconds(60);
    RecordDisplay1(*form, "two");
    ExpectAppendTo("DEMO.CSV");
    form->Save2Click();
    prompts.VerifyDone();
    const std::string file = Read("DEMO.CSV");
    EXPECT_EQ(Count(file, "\"Object\",\"Freq (MHz)\""), 1);
    EXPECT_EQ(Count(file, "\"12/09/2025\""), 1);
    EXPECT_EQ(Count(file, "\"one\""), 1);
    EXPECT_EQ(Count(file, "\"two\""), 1);
    EXPECT_TRUE(form->MeasurementsSaved());
}

// A line deleted in the review after it was written stays in the file; the line recorded next
// is appended, and nothing twice.
TEST_F(MeasDialogsTest, AfterAReviewAnAppendAddsOnlyTheNewLines) {
    RecordFlat(0, 20);
    auto form = Open();
    RecordDisplay1(*form, "one");
    RecordDisplay1(*form, "two");
    ExpectSaveDialog(Folder() + "DEMO.CSV");
    prompts.ExpectMessage("Verify Data Save", "Writing Data to " + Folder() + "DEMO.CSV",
                          Answer::Ok);
    form->Save2Click();

    // Deletes "one", which was already written, from the list only; the file keeps it.
    desktop.dialogs.Expect("Select Measurement Record", [](QDialog& dialog) {
        ListBox(dialog).setCurrentRow(0);
        Press(dialog, "DeleteBtn");
        Press(dialog, "OKBtn");
    });
    prompts.ExpectMessage("Confirm Deletion", "Delete Selected Item from List?", Answer::Yes);
    form->Review1Click();
    RecordDisplay1(*form, "three");
    ExpectAppendTo("DEMO.CSV");
    form->Save2Click();
    prompts.VerifyDone();
    desktop.dialogs.VerifyDone();
    const std::string file = Read("DEMO.CSV");
    for (const char* comment : {"\"one\"", "\"two\"", "\"three\""}) {
        EXPECT_EQ(Count(file, comment), 1) << comment;
    }
    // "three" lies behind "two", so the new line was appended at the end.
    EXPECT_LT(file.find("\"two\""), file.find("\"three\""));
}

TEST_F(MeasDialogsTest, ReviewFindsEditsAndDeletesOnACopy) {
    const std::string wide =
        "\"B0329+54\",610.00,2.000,0.350000,123.456789,-2.5000E-01,60000.12345678,\"\",1600,10.00,"
        "100,\"/data/B0329+54.PLR\"";
    const std::vector<std::string> lines = {
        "\"B0329+54\",408.00,1.000,\"\",1.064000,5.0000E-01,60000.12345678,\"Main Pulse\",1600,"
        "10.00,100",
        wide,
        "\"B0833-45\",408.00,1.000,0.100000,0.189000,\"\",60000.50000000,\"interpulse\",1600,"
        "10.00,100"};
    // The list is filled directly, with no recording behind it. The middle line carries a
    // reference reading, a horizontal reading and a trailing file field.
    measurements.Assign(lines);
    RecordFlat(0, 20);
    auto form = Open();
    // The previous search text is offered first in the find dialog, as the first find step checks.
    search.SearchText = "old";

    // Dialog scripts run in the order the dialogs open: the list, three find dialogs, then the
    // edit dialog. The queued messages follow the same order.
    desktop.dialogs.Expect("Select Measurement Record", [&](QDialog& dialog) {
        QListWidget& list = ListBox(dialog);
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.currentRow(), 0);
        // The typed text is kept in lower case, and matching ignores case.
        Press(dialog, "FindBtn");  // "INTERPULSE" from the top
        EXPECT_EQ(list.currentRow(), 2);
        EXPECT_EQ(search.SearchText, "interpulse");
        // "Next" searches only below the current line. When nothing is found, the row stays put
        // and the message quotes the lowered text.
        Press(dialog, "FindBtn");  // "PULSE" after the last line: not found
        EXPECT_EQ(list.currentRow(), 2);
        Press(dialog, "FindBtn");  // "main PULSE" from the top
        EXPECT_EQ(list.currentRow(), 0);

        list.setCurrentRow(1);
        Press(dialog, "EditBtn");
        // The edit changes only the comment field, with quotes doubled. Every other field,
        // including the trailing file path, is kept.
        EXPECT_EQ(list.item(1)->text().toStdString(),
                  "\"B0329+54\",610.00,2.000,0.350000,123.456789,-2.5000E-01,60000.12345678,"
                  "\"edited, \"\"twice\"\"\",1600,10.00,100,\"/data/B0329+54.PLR\"");

        list.setCurrentRow(2);
        Press(dialog, "DeleteBtn");
        EXPECT_EQ(list.count(), 2);
        // Deleting the last line selects the new last line.
        EXPECT_EQ(list.currentRow(), 1);  // the deleted line was the last
        Press(dialog, "OKBtn");
    });
    desktop.dialogs.Expect("Find Record Containing...", [](QDialog& dialog) {
        EXPECT_EQ(Shown(dialog, "SrchStr1"), "old");
        Type(dialog, "SrchStr1", "INTERPULSE");
        Press(dialog, "SrchTopBtn");
    });
    desktop.dialogs.Expect("Find Record Containing...", [](QDialog& dialog) {
        Type(dialog, "SrchStr1", "PULSE");
        Press(dialog, "SrchNextBtn");
    });
    desktop.dialogs.Expect("Find Record Containing...", [](QDialog& dialog) {
        Type(dialog, "SrchStr1", "main PULSE");
        Press(dialog, "SrchTopBtn");
    });
    desktop.dialogs.Expect("Measurement Data", [](QDialog& dialog) {
        EXPECT_EQ(Shown(dialog, "PanelBox"), "B0329+54");
        EXPECT_EQ(Shown(dialog, "JDLbl"), "Julian Date (-2,400,000): 60000.12345678");
        EXPECT_EQ(Shown(dialog, "FreqLbl"), "Frequency (MHz): 610.00");
        EXPECT_EQ(Shown(dialog, "GainLbl"), "Gain: 2.000");
        EXPECT_EQ(Shown(dialog, "RefEd"), "0.350000");
        EXPECT_EQ(Shown(dialog, "VertEd"), "123.456789");
        EXPECT_EQ(Shown(dialog, "HorzEd"), "-2.5000E-01");
        // Only the comment is editable; the readings are for display.
        EXPECT_TRUE(dialog.findChild<QLineEdit*>("VertEd")->isReadOnly());
        Type(dialog, "CommentEd", "edited, \"twice\"");
        Press(dialog, "OKBtn");
    });
    prompts.ExpectMessage("String Not Found", "\"pulse\" Not Found.", Answer::Ok, Buttons::Ok,
                          Icon::Information);
    prompts.ExpectMessage("Confirm Deletion", "Delete Selected Item from List?", Answer::Yes,
                          Buttons::YesNo, Icon::Question);
    form->Review1Click();
    desktop.dialogs.VerifyDone();
    prompts.VerifyDone();

    ASSERT_EQ(measurements.Count(), 2u);
    EXPECT_EQ(measurements.Lines()[0], lines[0]);
    // MRest holds every field after the comment, so this shows the trailing fields survived the
    // edit.
    EXPECT_EQ(SplitMeasurement(measurements.Lines()[1]).MRest,
              "1600,10.00,100,\"/data/B0329+54.PLR\"");
    // Changes confirmed with OK count as unsaved measurements.
    EXPECT_FALSE(form->MeasurementsSaved());
    EXPECT_TRUE(Enabled(*form, "Save2"));

    // Cancel drops every change made in the dialog.
    const std::vector<std::string> before = measurements.Lines();
    // Deletion is confirmed inside the dialog, but Cancel discards the working copy, so the list
    // stays unchanged.
    desktop.dialogs.Expect("Select Measurement Record", [](QDialog& dialog) {
        Press(dialog, "DeleteBtn");
        Press(dialog, "CancelBtn");
    });
    prompts.ExpectMessage("Confirm Deletion", "Delete Selected Item from List?", Answer::Yes);
    form->Review1Click();
    EXPECT_EQ(measurements.Lines(), before);
}

TEST_F(MeasDialogsTest, EditAndDeleteNeedASelectedLine) {
    measurements.Add("\"B0329+54\",408.00,1.000,\"\",\"\",\"\",0.00000000,\"\",1600,10.00,100");
    RecordFlat(0, 20);
    auto form = Open();
    desktop.dialogs.Expect("Select Measurement Record", [](QDialog& dialog) {
        // With nothing selected, Edit and Delete only warn. The one line survives, even though OK
        // is then pressed.
        ListBox(dialog).clearSelection();
        Press(dialog, "EditBtn");
        Press(dialog, "DeleteBtn");
        Press(dialog, "OKBtn");
    });
    prompts.ExpectMessage("No Item Selected!", "Select Item for Edit.", Answer::Ok, Buttons::Ok,
                          Icon::Warning);
    prompts.ExpectMessage("No Item Selected!", "Select Item for Deletion.", Answer::Ok, Buttons::Ok,
                          Icon::Warning);
    form->Review1Click();
    EXPECT_EQ(measurements.Count(), 1u);
}

TEST_F(MeasDialogsTest, ClearWhenSavedAsksOnlyForConfirmation) {
    RecordFlat(0, 20);
    auto form = Open();
    RecordDisplay1(*form, "one");
    ExpectSaveDialog(Folder() + "DEMO.CSV");
    prompts.ExpectMessage("Verify Data Save", "Writing Data to " + Folder() + "DEMO.CSV",
                          Answer::Ok);
    form->Save2Click();

    prompts.ExpectMessage("Confirm", "Clear List of All Current Measurements?", Answer::Yes,
                          Buttons::YesNo, Icon::Question);
    // The list was just saved, so clearing asks only for confirmation. Clearing turns off Record,
    // Review and Save.
    form->Clear1Click();
    prompts.VerifyDone();
    EXPECT_TRUE(measurements.IsEmpty());
    for (const char* item : {"Record1", "Review1", "Save2"}) EXPECT_FALSE(Enabled(*form, item));
}

TEST_F(MeasDialogsTest, ActivationCountsTheListAsSavedButKeepsSaveOffered) {
    RecordFlat(0, 20);
    auto form = Open();
    RecordDisplay1(*form, "one");
    // NewData marks a new recording. On activation the list then counts as saved, so closing asks
    // nothing, yet Save stays offered.
    data.NewData = true;  // a new recording started
    form->FormActivate();
    EXPECT_TRUE(form->MeasurementsSaved());
    EXPECT_TRUE(Enabled(*form, "Save2"));
    EXPECT_TRUE(Enabled(*form, "Review1"));
    EXPECT_TRUE(form->FormCloseQuery());  // no question
    EXPECT_EQ(measurements.Count(), 1u);  // closing keeps the list
}

TEST_F(MeasDialogsTest, SpreadsheetAsksAboutUnsavedMeasurementsFirst) {
    const std::string text =
        "You have not saved all your recorded measurements!  You must save measurements you "
        "want to transfer to the spreadsheet.\r\n\r\nSave Recorded Measurements Now?";
    // The program does not exist, so the start fails with code 2 after the question is answered.
    options.SpreadsheetProgram = Folder() + "missing-calc";
    RecordFlat(0, 20);
    auto form = Open();
    RecordDisplay1(*form, "one");

    // Cancel stops before any start, so no launcher is created.
    prompts.ExpectMessage("Measurements Not Saved!", text, Answer::Cancel, Buttons::YesNoCancel,
                          Icon::Warning);
    form->Spreadsheet1Click();
    prompts.VerifyDone();
    EXPECT_EQ(form->Launcher(), nullptr);

    // No: the spreadsheet is started on the file last written, here the proposed one.
    prompts.ExpectMessage("Measurements Not Saved!", text, Answer::No);
    prompts.ExpectMessage(
        "Cannot Run Spreadsheet!",
        "Unable to Execute " + Folder() + "missing-calc\r\n\r\nCode = 2 - File Not Found",
        Answer::Ok);
    form->Spreadsheet1Click();
    prompts.VerifyDone();
    EXPECT_FALSE(form->MeasurementsSaved());
}

}  // namespace
}  // namespace lab
