/*
 * Tests of the hot list dialog and of the "Add Object to Hot List" dialog, run on a test desktop
 * whose scripted prompts and dialogs stand in for the user. Each expected message or file dialog
 * is queued before the action that raises it, and VerifyDone checks that the queued prompts were
 * used. The fixture makes a program and a group folder in a temporary directory, points the
 * options at them and hands the options to the dialog before each test. Tests then write list
 * files, call LoadList and drive add, delete, save and OK, checking the sorted lines, the
 * highlight, the Modified flag and the exact bytes on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <fstream>
#include <sstream>

#include "catalogue/ho_verify_dlg.h"
#include "catalogue/hot_objct_dlg.h"
#include "foundation/write_fault.h"
#include "pasted_text.h"
#include "prompter_script.h"
#include "read_only_folder.h"
#include "settings/options_record.h"

namespace lab {
namespace {

// Name of the list file in both folders; the fixture also sets it as the options' hot list file.
constexpr const char* kListName = "HOTPLSRS.LST";
// Sample entries in the list layout: a quoted name, right ascension in hours, minutes and seconds,
// declination in degrees, minutes and seconds, and a quoted comment.
constexpr const char* kCrab = "'B0531+21'   5 34 31.97   22 00 52.1 'Crab'";
constexpr const char* kVela = "'B0833-45'   8 35 20.61  -45 10 34.9 'Vela'";
constexpr const char* kFirst = "'b1919+21'  19 21 44.82   21 53 02.2 'First found'";

// Binary mode keeps CR and LF exactly as given, and truncation replaces the previous contents,
// since loops rewrite the same path.
void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

// Reads raw bytes, so line ends are compared exactly as the save wrote them.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Clicks the button with this object name, so the dialog's own handler runs as it would for a
// user.
void Press(QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(button)->click();
}

class HotObjctDlgTest : public ::testing::Test {
protected:
    // Both folder paths end with a slash, because the list paths are the folder followed directly
    // by the file name.
    void SetUp() override {
        QDir(dir.path()).mkpath("program");
        QDir(dir.path()).mkpath("group");
        options.ProgramFolder = dir.path().toStdString() + "/program/";
        options.StudentFolder = dir.path().toStdString() + "/group/";
        options.HotListFile = kListName;
        dialog.SetOptions(&options);
    }
    std::string ProgramList() const { return options.ProgramFolder + kListName; }
    std::string GroupList() const { return options.StudentFolder + kListName; }
    // The list widget found by its object name, used to move the highlight and count rows.
    QListWidget* List() { return dialog.findChild<QListWidget*>("HotList1"); }
    void Highlight(int row) { List()->setCurrentRow(row); }
    void ExpectDeleteQuestion(Answer answer) {
        desktop.prompts.ExpectMessage("Delete Entry", "Delete Highlighted Entry from Hot List?",
                                      answer, Buttons::YesNo, Icon::Question);
    }
    // The question quotes dialog.ListPath(), so it has to be queued after LoadList has chosen that
    // path.
    void ExpectSaveQuestion(Answer answer) {
        desktop.prompts.ExpectMessage("Save Hot List",
                                      "Save Updated Hot List in " + dialog.ListPath() + "?",
                                      answer, Buttons::YesNoCancel, Icon::Question);
    }
    void ExpectSavedTo(const std::string& path) {
        desktop.prompts.ExpectMessage("Hot List Saved", "Current List Saved to " + path,
                                      Answer::Ok, Buttons::Ok, Icon::Information);
    }

    // Members are built in declaration order, so the desktop exists before the dialog takes its
    // platform.
    QTemporaryDir dir;
    testing::TestDesktop desktop;
    OptionsRecord options;
    THotObjctDlg dialog{desktop.platform};
};

// Loaded lines are sorted, so Crab comes before Vela and, as the first entry, is highlighted.
TEST_F(HotObjctDlgTest, ListOnlyInTheProgramFolderLoadsAndSavesThere) {
    WriteFile(ProgramList(), std::string(kVela) + "\r\n" + kCrab + "\r\n");
    dialog.LoadList();
    EXPECT_EQ(dialog.ListPath(), ProgramList());
    EXPECT_EQ(dialog.Lines(), (std::vector<std::string>{kCrab, kVela}));
    EXPECT_EQ(dialog.SelectedLine(), kCrab);
    EXPECT_EQ(dialog.Modified, 0);

    ObjctDat added;
    added.ObjectId = "B1919+21";
    added.RA = 19.5L;
    added.Dec = 21.5L;
    dialog.AddObject(added);
    EXPECT_EQ(dialog.Modified, 1);
    EXPECT_EQ(dialog.SelectedLine(), kCrab);  // the highlight stays where it was

    // Answering Yes saves to the path the list was loaded from, without asking for a file name.
    ExpectSaveQuestion(Answer::Yes);
    ExpectSavedTo(ProgramList());
    EXPECT_TRUE(dialog.SaveList());
    EXPECT_EQ(dialog.Modified, 0);
    // The added B1919 line sorts behind B0833, and every line ends with CR LF.
    EXPECT_EQ(ReadFile(ProgramList()),
              std::string(kCrab) + "\r\n" + kVela + "\r\n" + added.ToLine() + "\r\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(GroupList())));
}

TEST_F(HotObjctDlgTest, GroupListIsPreferredToTheProgramList) {
    WriteFile(ProgramList(), std::string(kVela) + "\r\n");
    // The group list's LF-only line end must give the same line as a CR LF one.
    WriteFile(GroupList(), std::string(kCrab) + "\n");  // LF line ends read as well
    dialog.LoadList();
    EXPECT_EQ(dialog.ListPath(), GroupList());
    EXPECT_EQ(dialog.Lines(), (std::vector<std::string>{kCrab}));
}

TEST_F(HotObjctDlgTest, EmptyLinesSortFirstAndTheFirstEntryIsHighlighted) {
    struct Case {
        std::string file;
        std::vector<std::string> lines;
        std::optional<std::string> highlighted;
    };
    // First case: two empty lines sort ahead and the highlight skips them to Crab. Second: only
    // empty lines, so nothing is highlighted. Third: an empty file gives no lines at all.
    const Case cases[] = {
        {std::string(kVela) + "\r\n\r\n" + kFirst + "\r\n" + kCrab + "\r\n\r\n",
         {"", "", kCrab, kVela, kFirst},
         kCrab},
        {"\r\n\r\n\r\n", {"", "", ""}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        WriteFile(ProgramList(), c.file);
        dialog.LoadList();
        EXPECT_EQ(dialog.Lines(), c.lines);
        EXPECT_EQ(dialog.SelectedLine(), c.highlighted);
        // The widget shows one row per line, empty lines included.
        EXPECT_EQ(List()->count(), static_cast<int>(c.lines.size()));
    }
    // Nothing highlighted: OK picks nothing, and nothing is reported.
    EXPECT_EQ(dialog.SelectedObject(), std::nullopt);
}

// No file in either folder: the path falls back to the program folder and no prompt is queued, so
// none may be shown.
TEST_F(HotObjctDlgTest, MissingListGivesAnEmptyListSilently) {
    dialog.LoadList();
    EXPECT_TRUE(dialog.Lines().empty());
    EXPECT_EQ(dialog.ListPath(), ProgramList());
    EXPECT_EQ(dialog.SelectedLine(), std::nullopt);
}

TEST_F(HotObjctDlgTest, DeletingHighlightsTheLineBeforeOrTheNewFirst) {
    WriteFile(ProgramList(), std::string(kCrab) + "\r\n" + kVela + "\r\n" + kFirst + "\r\n");
    dialog.LoadList();

    // Answering No must leave both the lines and the Modified flag untouched.
    ExpectDeleteQuestion(Answer::No);
    Press(dialog, "DelBtn");
    EXPECT_EQ(dialog.Lines().size(), 3u);
    EXPECT_EQ(dialog.Modified, 0);

    ExpectDeleteQuestion(Answer::Yes);
    Press(dialog, "DelBtn");  // the first line
    EXPECT_EQ(dialog.Lines(), (std::vector<std::string>{kVela, kFirst}));
    // With row 0 gone there is no line before it, so the new first line is highlighted.
    EXPECT_EQ(dialog.SelectedLine(), kVela);
    EXPECT_EQ(dialog.Modified, 1);

    // Row 1 is kFirst; once it is deleted, the line before it, Vela, takes the highlight.
    Highlight(1);
    ExpectDeleteQuestion(Answer::Yes);
    Press(dialog, "DelBtn");
    EXPECT_EQ(dialog.SelectedLine(), kVela);

    ExpectDeleteQuestion(Answer::Yes);
    Press(dialog, "DelBtn");
    EXPECT_TRUE(dialog.Lines().empty());
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(dialog.SelectedLine(), std::nullopt);
    // No question is queued, so a question shown here would not match the script.
    Press(dialog, "DelBtn");  // nothing highlighted: no question
}

TEST_F(HotObjctDlgTest, OkHandsBackTheHighlightedEntry) {
    WriteFile(ProgramList(), std::string(kCrab) + "\r\n" + kVela + "\r\n");
    dialog.LoadList();
    // The step runs when the dialog with this title opens; it picks Vela and presses OK.
    desktop.dialogs.Expect("Select Object for Slew", [this](QDialog& d) {
        Highlight(1);
        Press(d, "OKBtn");
    });
    ASSERT_EQ(desktop.dialogs.Run(dialog), QDialog::Accepted);
    const std::optional<ObjctDat> entry = dialog.SelectedObject();
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->ObjectId.str(), "B0833-45");
    // 8h 35m 20.61s is 8 + 0.583333 + 0.005725, about 8.589058 hours.
    EXPECT_NEAR(static_cast<double>(entry->RA), 8 + 35 / 60.0 + 20.61 / 3600, 1e-12);
    // The minus sign on the degrees applies to minutes and seconds too: about -45.176361 degrees.
    EXPECT_NEAR(static_cast<double>(entry->Dec), -(45 + 10 / 60.0 + 34.9 / 3600), 1e-12);
}

TEST_F(HotObjctDlgTest, NoSavesWhereTheSaveDialogSaysAndCancelSavesNothing) {
    WriteFile(ProgramList(), std::string(kCrab) + "\r\n");
    dialog.LoadList();
    ObjctDat added;
    added.ObjectId = "Added";
    dialog.AddObject(added);
    const std::string chosen = options.StudentFolder + "MINE.LST";

    // Cancel stops the save at once; No leads to the file dialog, and closing that without a name
    // saves nothing.
    ExpectSaveQuestion(Answer::Cancel);
    EXPECT_FALSE(dialog.SaveList());
    ExpectSaveQuestion(Answer::No);
    desktop.prompts.ExpectSaveFile("Save Hot List to ...", std::nullopt);
    EXPECT_FALSE(dialog.SaveList());
    EXPECT_EQ(dialog.Modified, 1);
    EXPECT_EQ(ReadFile(ProgramList()), std::string(kCrab) + "\r\n");

    ExpectSaveQuestion(Answer::No);
    desktop.prompts.ExpectSaveFile("Save Hot List to ...", chosen);
    ExpectSavedTo(chosen);
    EXPECT_TRUE(dialog.SaveList());
    EXPECT_EQ(dialog.Modified, 0);
    // "Added" sorts ahead of the B0531 line in the file saved under the chosen name.
    EXPECT_EQ(ReadFile(chosen), added.ToLine() + "\r\n" + kCrab + "\r\n");
    EXPECT_EQ(ReadFile(ProgramList()), std::string(kCrab) + "\r\n");
    // The last prompt is the saved message; the one before it is the file dialog, whose recorded
    // text is the folder it opened in.
    EXPECT_EQ(desktop.prompts.History().back().kind, ScriptedPrompter::Kind::Message);
    EXPECT_EQ(desktop.prompts.History()[desktop.prompts.History().size() - 2].text,
              options.StudentFolder);  // the save dialog opens in the group folder
}

// Lists written on other desktops or damaged: every line end counts, nothing is lost or crashes,
// and picking a line that holds no coordinates says which text is not a number.
TEST_F(HotObjctDlgTest, DamagedListsLoadLineByLine) {
    // The name field holds only twelve characters, so picking this line gives twelve N.
    const std::string longName = "'" + std::string(100000, 'N') + "'   1 02 03.00   4 05 06.0 'c'";
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> lines;
        std::string pickedName;  // of the highlighted line; empty: it holds no coordinates
        std::string message;     // what picking it says then
    };
    // CR-only and mixed line ends each end a line, and a last line without an end is kept. The bad
    // coordinate case names the text that failed. For the picture bytes, the first sorted line
    // holds no number, so the message quotes empty text.
    const Case cases[] = {
        {"CR line ends", std::string(kVela) + "\r" + kCrab + "\r", {kCrab, kVela}, "B0531+21", ""},
        {"mixed line ends, none at the end",
         std::string(kVela) + "\r\n" + kFirst + "\n" + kCrab,
         {kCrab, kVela, kFirst},
         "B0531+21",
         ""},
        {"a coordinate that is not a number",
         "'Bad'   1 xx 03.00   4 05 06.0 'c'\r\n",
         {"'Bad'   1 xx 03.00   4 05 06.0 'c'"},
         "",
         "'xx' is not a valid floating point value"},
        {"a picture chosen by mistake",
         std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         {std::string("\0\0\0", 3), "\x1A", "IHDR", "\u0089PNG"},  // read as Latin-1
         "",
         "'' is not a valid floating point value"},
        {"a name of a hundred thousand characters",
         longName + "\r\n",
         {longName},
         std::string(12, 'N'),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(ProgramList(), c.file);
        dialog.LoadList();
        EXPECT_EQ(dialog.Lines(), c.lines);
        // No case has empty lines, so the first sorted line is always the highlighted one.
        ASSERT_EQ(dialog.SelectedLine(), c.lines.front());
        // A stop message under the application title is queued only for lines that cannot be
        // parsed.
        if (!c.message.empty()) {
            desktop.prompts.ExpectMessage("Skyhollow", c.message, Answer::Ok, Buttons::Ok,
                                          Icon::Stop);
        }
        const std::optional<ObjctDat> picked = dialog.SelectedObject();
        // Checked before the next case, so a message left unshown fails the case that queued it.
        desktop.prompts.VerifyDone();
        EXPECT_EQ(picked.has_value(), !c.pickedName.empty());
        if (picked) {
            EXPECT_EQ(picked->ObjectId.str(), c.pickedName);
        }
    }
}

// A save that breaks off while the list is written, flushed or renamed into place, or that finds
// the folder read-only: the message says why, the list file keeps its bytes, no temporary file
// is left, and the list stays modified so that the close query still asks about it.
TEST_F(HotObjctDlgTest, InterruptedSaveKeepsTheListFile) {
    const std::string previous = std::string(kCrab) + "\r\n" + kVela + "\r\n";
    WriteFile(ProgramList(), previous);
    dialog.LoadList();
    ObjctDat added;
    added.ObjectId = "Added";
    dialog.AddObject(added);
    // Queues the Yes to the save question and then the stop message naming the list path and the
    // reason.
    const auto expectFailure = [this](const std::string& reason) {
        ExpectSaveQuestion(Answer::Yes);
        desktop.prompts.ExpectMessage("Skyhollow",
                                      "Cannot write " + ProgramList() + "\r\n\r\n" + reason,
                                      Answer::Ok, Buttons::Ok, Icon::Stop);
    };
    // The same disk-full reason is expected whether the write, the flush or the rename fails.
    for (const WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        expectFailure("Disk Full!");
        {
            // The fault is active only inside these braces. Struck confirms the chosen step was
            // reached, so the failure did not come from an earlier stop.
            const ScopedWriteFault fault(step);
            EXPECT_FALSE(dialog.SaveList());
            EXPECT_TRUE(fault.Struck());
        }
        desktop.prompts.VerifyDone();
        EXPECT_EQ(ReadFile(ProgramList()), previous);
        // Only the list file remains, so no temporary file was left behind.
        EXPECT_EQ(testing::FolderEntries(options.ProgramFolder),
                  std::vector<std::string>{kListName});
        EXPECT_EQ(dialog.Modified, 1);
    }

    const testing::ReadOnlyFolder readOnly(options.ProgramFolder);
    // Some platforms or accounts cannot deny writing to a folder, so the rest of the test is
    // skipped there.
    if (!readOnly.Usable()) GTEST_SKIP() << "no folder can be made read-only here";
    // A folder that cannot be written gives the access-denied reason instead of disk full.
    expectFailure("File Access Denied!");
    EXPECT_FALSE(dialog.SaveList());
    desktop.prompts.VerifyDone();
    EXPECT_EQ(ReadFile(ProgramList()), previous);
    EXPECT_EQ(testing::FolderEntries(options.ProgramFolder), std::vector<std::string>{kListName});
    EXPECT_EQ(dialog.Modified, 1);
}

// --- "Add Object to Hot List" ---

constexpr std::array<const char*, 8> kFields = {"IDEd",     "RAHrsEd",  "RAMinEd",
                                                "RASecEd",  "DecDegEd", "DecMinEd",
                                                "DecSecEd", "CmntEd1"};
using Texts = std::array<const char*, 8>;  // in the order of kFields

// A failure naming the missing field makes a renamed line edit easy to spot.
QLineEdit* Field(QDialog& dialog, const char* name) {
    auto* field = dialog.findChild<QLineEdit*>(name);
    if (field == nullptr) ADD_FAILURE() << "no field " << name;
    return field;
}

// Fills the fields by index, so each text must sit in the same position as its name in kFields.
void Fill(QDialog& dialog, const Texts& texts) {
    for (std::size_t i = 0; i < kFields.size(); ++i) Field(dialog, kFields[i])->setText(texts[i]);
}

// Names the field on a mismatch, since all eight are checked in one loop.
void ExpectShown(QDialog& dialog, const Texts& texts) {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        EXPECT_EQ(Field(dialog, kFields[i])->text().toStdString(), texts[i]) << kFields[i];
}

class HOVerifyDlgTest : public ::testing::Test {
protected:
    // Queues the step for the dialog's title and runs the dialog, returning Accepted or Rejected.
    int Run(ScriptedDialogs::Step step) {
        desktop.dialogs.Expect("Add Object to Hot List", std::move(step));
        return desktop.dialogs.Run(dialog);
    }
    // Sets the entry that the dialog copies into its fields when it opens.
    void Set(const char* id, long double ra, long double dec, const char* comment) {
        dialog.Entry().ObjectId = id;
        dialog.Entry().RA = ra;
        dialog.Entry().Dec = dec;
        dialog.Entry().Comment = comment;
    }

    testing::TestDesktop desktop;
    THOVerifyDlg dialog{desktop.platform};
};

TEST_F(HOVerifyDlgTest, ShowsTheEntryEachTimeItOpens) {
    struct Case {
        long double ra, dec;
        Texts shown;
    };
    // 5.5 hours shows as 5 30 0.00. A declination between -1 and 0 shows "-0" degrees. 59.996
    // seconds rounds to 60.00 and 59.96 to 60.0, so the third case carries to 13h and 11 degrees.
    // Minutes are not zero-padded here.
    const Case cases[] = {
        {5.5L, -45.5L, {"B0531+21", "5", "30", "0.00", "-45", "30", "0.0", "note"}},
        {1, -(30 / 60.0L + 15 / 3600.0L), {"B0531+21", "1", "0", "0.00", "-0", "30", "15.0", "note"}},
        // Seconds that would read 60 carry into the minutes.
        {12 + 59 / 60.0L + 59.996L / 3600,
         10 + 59 / 60.0L + 59.96L / 3600,
         {"B0531+21", "13", "0", "0.00", "11", "0", "0.0", "note"}},
    };
    // Each Run reopens the dialog, so the fields must be refreshed from the entry every time.
    for (const Case& c : cases) {
        Set("B0531+21", c.ra, c.dec, "note");
        Run([&](QDialog& d) { ExpectShown(d, c.shown); });
    }
}

TEST_F(HOVerifyDlgTest, AcceptedEntriesKeepTheCheckedValues) {
    struct Case {
        Texts typed;
        long double ra, dec;
    };
    // 24h and -90 degrees are accepted at their limits. The minutes take the degrees' sign (-10 30
    // gives -10.5), and -0 stays negative. 75 minutes on 12h gives 13.25h, and 89 degrees 60
    // minutes gives 90.
    const Case cases[] = {
        {{"Edge", "24", "0", "0", "-90", "0", "0", "limits"}, 24, -90},
        {{"", "0", "0", "0", "-10", "30", "0", ""}, 0, -10.5L},
        {{"Just south", "2", "0", "0", "-0", "30", "0", "a note"}, 2, -0.5L},
        // Only the totals are checked.
        {{"Loose", "12", "75", "0", "89", "60", "0", ""}, 13.25L, 90},
    };
    for (const Case& c : cases) {
        // The old values differ from every case, so a field not taken over would show up as a
        // mismatch.
        Set("old", 1, 1, "old");
        EXPECT_EQ(Run([&](QDialog& d) {
                      Fill(d, c.typed);
                      Press(d, "OKBtn");
                  }),
                  QDialog::Accepted)
            << c.typed[0];
        EXPECT_EQ(dialog.Entry().ObjectId.str(), c.typed[0]);
        EXPECT_EQ(dialog.Entry().Comment.str(), c.typed[7]);
        EXPECT_NEAR(static_cast<double>(dialog.Entry().RA), static_cast<double>(c.ra), 1e-12);
        EXPECT_NEAR(static_cast<double>(dialog.Entry().Dec), static_cast<double>(c.dec), 1e-12);
        EXPECT_EQ(std::signbit(dialog.Entry().Dec), std::signbit(c.dec)) << c.typed[0];
    }
}

TEST_F(HOVerifyDlgTest, RefusalsKeepTheDialogOpenAndTheEntryUnchanged) {
    struct Case {
        Texts typed;
        const char* message;
    };
    // The refused cases are: 24h plus one second is past a day, negative seconds, empty minutes,
    // 0.1 second beyond -90, and a letter O typed for a zero.
    const Case cases[] = {
        {{"X", "24", "0", "1", "0", "0", "0", ""}, "Right Ascension is Invalid!"},
        {{"X", "0", "0", "-0.01", "0", "0", "0", ""}, "Right Ascension is Invalid!"},
        {{"X", "1", "", "0", "0", "0", "0", ""}, "Right Ascension is Invalid!"},
        {{"X", "1", "0", "0", "-90", "0", "0.1", ""}, "Declination is Invalid!"},
        {{"X", "1", "0", "0", "1O", "0", "0", ""}, "Declination is Invalid!"},
        // An apostrophe would end the quoted field early and spoil the line in the file.
        {{"Barnard's", "1", "0", "0", "0", "0", "0", ""},
         "The Object ID Must Not Contain an Apostrophe (')!"},
        {{"X", "1", "0", "0", "0", "0", "0", "don't"},
         "The Comments/Notes Must Not Contain an Apostrophe (')!"},
    };
    // The fields as they show the entry set below: 6.25h is 6 15 0.00.
    const Texts original = {"Orig", "6", "15", "0.00", "-20", "0", "0.0", "kept"};
    for (const Case& c : cases) {
        Set("Orig", 6.25L, -20, "kept");
        desktop.prompts.ExpectMessage("Input Error!", c.message, Answer::Ok, Buttons::Ok,
                                      Icon::Stop);
        EXPECT_EQ(Run([&](QDialog& d) {
                      Fill(d, c.typed);
                      Press(d, "OKBtn");
                      // The message must come during the OK press, before the step goes on to
                      // cancel.
                      desktop.prompts.VerifyDone();
                      EXPECT_TRUE(d.isVisible());
                      ExpectShown(d, original);  // the fields show the entry again
                      Press(d, "CancelBtn");
                  }),
                  QDialog::Rejected)
            << c.message;
        // Comparing the formatted line checks all four entry fields at once.
        EXPECT_EQ(dialog.Entry().ToLine(), "'Orig'   6 15 00.00  -20 00 00.0 'kept'");
    }
}

// An entry checked by "Add Object to Hot List" and added to the list reads back unchanged.
TEST(HotListAddition, CheckedEntryIsAddedAndReadsBack) {
    testing::TestDesktop desktop;
    THOVerifyDlg verify(desktop.platform);
    THotObjctDlg list(desktop.platform);
    desktop.dialogs.Expect("Add Object to Hot List", [](QDialog& d) {
        // "-0" degrees with 1' 2.5" must stay south through the check, the list line and reading
        // it back.
        Fill(d, {"My target", "7", "8", "9.5", "-0", "1", "2.5", "seen on Monday"});
        Press(d, "OKBtn");
    });
    ASSERT_EQ(desktop.dialogs.Run(verify), QDialog::Accepted);
    list.AddObject(verify.Entry());
    EXPECT_EQ(list.Lines(),
              (std::vector<std::string>{"'My target'   7 08 09.50   -0 01 02.5 'seen on Monday'"}));
    ObjctDat read;
    read.FromLine(list.Lines().front());
    EXPECT_EQ(read.ToLine(), verify.Entry().ToLine());
    EXPECT_LT(read.Dec, 0);
}

// Names and comments pasted with line breaks and control characters into "Add Object to Hot
// List": the saved list holds one line per entry, each of which reads back.
TEST_F(HotObjctDlgTest, PastedNamesAndCommentsKeepOneLinePerEntry) {
    struct Case {
        QString name, comment;
        std::string line;
    };
    // Expected lines show each line break becoming one space (CR LF as a single one), a tab
    // becoming a space, and ESC and DEL being dropped.
    const Case cases[] = {
        {QStringLiteral("My\r\ntarget"), QStringLiteral("seen\ton\nMonday\x1b"),
         "'My target'   7 08 09.50   -0 01 02.5 'seen on Monday'"},
        {QStringLiteral("\u2028X\x7F"), QStringLiteral("a\u0085b\u2029"),
         "' X'   7 08 09.50   -0 01 02.5 'a b '"},
    };
    WriteFile(ProgramList(), std::string(kCrab) + "\r\n");
    dialog.LoadList();
    THOVerifyDlg verify(desktop.platform);
    for (const Case& c : cases) {
        desktop.dialogs.Expect("Add Object to Hot List", [&c](QDialog& d) {
            testing::ExpectEveryEditKeepsOneLine(d);
            Fill(d, {"", "7", "8", "9.5", "-0", "1", "2.5", ""});
            testing::PasteInto(Field(d, "IDEd"), c.name);
            testing::PasteInto(Field(d, "CmntEd1"), c.comment);
            Press(d, "OKBtn");
        });
        ASSERT_EQ(desktop.dialogs.Run(verify), QDialog::Accepted);
        EXPECT_EQ(verify.Entry().ToLine(), c.line);
        dialog.AddObject(verify.Entry());
    }
    ExpectSaveQuestion(Answer::Yes);
    ExpectSavedTo(ProgramList());
    ASSERT_TRUE(dialog.SaveList());
    // The name starting with a space sorts first, then Crab, then "My target".
    EXPECT_EQ(ReadFile(ProgramList()),
              cases[1].line + "\r\n" + kCrab + "\r\n" + cases[0].line + "\r\n");
}

// Every line shows in full, the longest comment included, whether it was loaded or added.
TEST_F(HotObjctDlgTest, TheLongestLineShowsInFull) {
    const std::string longest =
        "'J1012+5307'  10 12 33.43   53 07 02.6 'Millisecond pulsar with a white dwarf o'";
    ObjctDat added;
    added.ObjectId = "B1508+55";
    added.RA = 15.15L;
    added.Dec = 55.5L;
    // Forty W, a wide letter, test the added line's width.
    added.Comment = std::string(40, 'W');
    const struct {
        const char* what;
        std::string file;
        bool add;
    } cases[] = {
        {"loaded", std::string(kVela) + "\r\n" + longest + "\r\n", false},
        {"added", std::string(kCrab) + "\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, given the fixture's options, so each loaded or added list is
        // laid out from scratch.
        THotObjctDlg fresh{desktop.platform};
        fresh.SetOptions(&options);
        WriteFile(ProgramList(), c.file);
        fresh.LoadList();
        if (c.add) fresh.AddObject(added);
        fresh.show();
        // Showing the dialog and activating its layout gives the list its real geometry before it
        // is measured.
        fresh.layout()->activate();
        QListWidget* list = fresh.findChild<QListWidget*>("HotList1");
        const QFontMetrics metrics(list->font());
        // The room excludes a vertical scroll bar's width, so the text still fits if one appears.
        const int room =
            list->contentsRect().width() - list->verticalScrollBar()->sizeHint().width();
        for (int row = 0; row < list->count(); ++row) {
            EXPECT_LE(metrics.horizontalAdvance(list->item(row)->text()), room)
                << list->item(row)->text().toStdString();
        }
        fresh.hide();
    }
}

}  // namespace
}  // namespace lab
