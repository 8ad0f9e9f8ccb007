// The exercise as the main window leads it: logo, login, title picture, Run, quit.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/main_window.h"
#include "foundation/write_fault.h"
#include "prompter_script.h"

namespace lab {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the "\r\n" line ends the program writes stay as they are
// for the searches below; a file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A lab desktop: a user folder, and a program folder with the catalogue, the reminder and the
// main help topic list.
class ExerciseTest : public ::testing::Test {
protected:
    // Each test gets fresh temporary user and program folders. The clock starts at a fixed value
    // so that elapsed times in the log can be predicted. The three data files are copied from the
    // source data folder into the program folder, because the window looks for them there.
    void SetUp() override {
        desktop.system.currentFolder = userDir.path().toStdString();
        desktop.system.executableFolder = programDir.path().toStdString();
        desktop.clock.Set(46000.5);
        for (const char* name : {"PULSARS.DAT", "REMINDER.PLS", "PULSRHLP.LST"}) {
            fs::copy_file(std::string(LAB_DATA_DIR) + "/" + name, Program(name));
        }
    }
    std::string User(const std::string& name) const { return userDir.path().toStdString() + "/" + name; }
    std::string Program(const std::string& name) const {
        return programDir.path().toStdString() + "/" + name;
    }
    // Saves the user's options with the changes made by `change`.
    template <typename F>
    void UserOptions(F change) {
        // Loads the options under version "1.013", lets `change` edit the record and saves the
        // result to the record's user folder; the window must be built after this call to start
        // with the changed options.
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        change(opts.Record());
        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    }
    // The login dialog, filled with a first name and confirmed.
    void ExpectLogin(const std::string& name1) {
        // Queues the answer for the next "Student Accounting" dialog, which fills in only the
        // first name field and then presses OK, followed by the completion question answered Yes.
        desktop.dialogs.Expect("Student Accounting", [name1](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("Stud1")->setText(QString::fromLatin1(name1.c_str()));
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
        desktop.prompts.ExpectMessage("Login Completed?", "Have You Finished Logging In?",
                                      Answer::Yes);
    }
    // The expectations are queued before Login1Click, because the dialog and the question come up
    // while that call runs.
    void Login(TRadioLab& window, const std::string& name1) {
        ExpectLogin(name1);
        window.Login1Click();
    }
    bool Enabled(TRadioLab& w, const char* item) { return w.Item(item)->isEnabled(); }
    bool Visible(TRadioLab& w, const char* item) { return w.Item(item)->isVisible(); }

    QTemporaryDir userDir, programDir;
    testing::TestDesktop desktop;
};

// At the logo stage the enabled items are login, Run1, exit, the help items and the about box.
// Preferences1, PulsarList1 and N6 are hidden, and Run2 shows but stays disabled until a login.
TEST_F(ExerciseTest, MenusAtStart) {
    TRadioLab window(desktop.platform);
    EXPECT_EQ(window.DisplayStage(), TRadioLab::LogoStage);
    struct State {
        const char* item;
        bool enabled, visible;
    };
    const State states[] = {
        {"Login1", true, true},      {"Run2", false, true},        {"Run1", true, true},
        {"DateTime1", false, true},  {"SvRcData1", false, true},   {"N6", false, false},
        {"Preferences1", false, false}, {"SaveUpdates1", false, true}, {"PulsarList1", false, false},
        {"Exit1", true, true},       {"HotLst1", false, true},     {"PListAdd", false, true},
        {"OnHelp1", true, true},     {"Topics1", true, true},      {"User1", false, true},
        {"AboutThisExercise1", true, true},
    };
    for (const State& s : states) {
        EXPECT_EQ(Enabled(window, s.item), s.enabled) << s.item;
        EXPECT_EQ(window.Item(s.item)->isVisible(), s.visible) << s.item;
    }
    // The "&" marks the accelerator letter in the action text; the quotation marks around Hot List
    // are part of the text.
    EXPECT_EQ(window.Item("Run2")->text(), "&Run");
    EXPECT_EQ(window.Item("HotLst1")->text(), "\"Hot &List\"");
}

TEST_F(ExerciseTest, DemonstrationModeRunsAtOnce) {
    // With LoginRequired 0 there is no login dialog. Run1Click logs in the demonstration group
    // under the id "DEMO", makes its folder under Users, opens the catalogue and goes straight to
    // the console stage.
    UserOptions([](OptionsRecord& r) { r.LoginRequired = 0; });
    TRadioLab window(desktop.platform);
    EXPECT_TRUE(Enabled(window, "Run2"));
    window.Run1Click();
    EXPECT_EQ(window.Login().Name1.str(), "Demonstration");
    EXPECT_EQ(window.Login().StudentId.str(), "DEMO");
    EXPECT_EQ(window.OptionsCopy().StudentFolder, User("Users/DEMO/"));
    EXPECT_TRUE(fs::is_directory(User("Users/DEMO")));
    EXPECT_EQ(window.DisplayStage(), TRadioLab::ConsoleStage);
    ASSERT_NE(window.Catalogue(), nullptr);
    EXPECT_TRUE(window.Catalogue()->Opened());
    EXPECT_FALSE(Enabled(window, "Run1"));
    EXPECT_FALSE(Enabled(window, "Login1"));
    EXPECT_TRUE(Enabled(window, "DateTime1"));
    const std::string log = ReadText(User("VORNLOG.LOG"));
    // rfind with position 0 can only match at the start, so this checks that the log begins with
    // the Login header.
    EXPECT_EQ(log.rfind("Login: VORN_PLS\r\n", 0), 0u);
    EXPECT_NE(log.find("Name1: Demonstration\r\n"), std::string::npos);
    // The station read-outs, with the degree sign of the program's code page.
    EXPECT_EQ(window.findChild<QLabel*>("LngTxt")->text(), QString::fromLatin1("  77\xB0""13'56\" W"));
    // The empty "" after \xB0 ends the hex escape, so the digits that follow are not read into it.
    EXPECT_EQ(window.findChild<QLabel*>("LatTxt")->text(), QString::fromLatin1("  39\xB0""49'52\" N"));
}

// A named login goes to the title stage and offers Run. The expected id turns "Jane Q. Public"
// into "JPublic", a folder is made for it under Users, and options access stays off because no
// password was asked.
TEST_F(ExerciseTest, LoginShowsTheTitleAndMakesTheGroupFolder) {
    TRadioLab window(desktop.platform);
    Login(window, "Jane Q. Public");
    EXPECT_EQ(window.DisplayStage(), TRadioLab::TitleStage);
    EXPECT_TRUE(window.LoggedIn());
    EXPECT_TRUE(Enabled(window, "Run2"));
    EXPECT_FALSE(Enabled(window, "Login1"));
    EXPECT_EQ(window.Login().StudentId.str(), "JPublic");
    EXPECT_TRUE(fs::is_directory(User("Users/JPublic")));
    EXPECT_FALSE(window.OptionsAccess());
    EXPECT_NE(ReadText(User("VORNLOG.LOG")).find("Name1: Jane Q. Public\r\n"), std::string::npos);
}

// A group that leaves the login dialog with Escape or the close button is asked as with OK, may
// go on typing, and is logged in with its names and the table number the dialog offered.
TEST_F(ExerciseTest, EscapeAndCloseBoxOnTheLoginAskAsOkDoes) {
    // The table number saved in the options is the one the dialog's LabTbl field must show and the
    // one the login must record.
    UserOptions([](OptionsRecord& r) { r.TableNumber = "12"; });
    const auto escape = [](QDialog& d) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key press goes to the focused field when there is one, as a real Escape would, so
        // the dialog's own key handling decides the outcome rather than a direct reject().
        QCoreApplication::sendEvent(d.focusWidget() != nullptr ? d.focusWidget() : &d, &press);
    };
    const auto closeBox = [](QDialog& d) { d.close(); };
    struct Case {
        const char* what;
        std::function<void(QDialog&)> leave;
        std::string refusedTitle, refusedText;  // the question answered No (or Cancel) first
        std::string name1, studentId;
    };
    // In the first case nothing is ever typed, so the second leave is refused again and answered
    // Ok, which logs the group in under the placeholder name and the id "NOLOG". In the second
    // case a name is typed after the refusal; "ALovelac" fits "JPublic", an initial followed by
    // the surname, eight characters at most.
    const Case cases[] = {
        {"Escape on the empty form", escape, "No Entry!", "You Didn't Enter Anything!",
         "*** Student Did Not Log In Properly ***", "NOLOG"},
        {"close box, then a name", closeBox, "No Entry!", "You Didn't Enter Anything!",
         "Ada Lovelace", "ALovelac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reads the log from scratch, so the file left by the previous case is removed
        // before the window is built.
        fs::remove(User("VORNLOG.LOG"));
        TRadioLab window(desktop.platform);
        // Both ways out first bring up the same "No Entry!" question; Cancel keeps the dialog
        // open, which the dialog script then asserts.
        desktop.prompts.ExpectMessage(c.refusedTitle, c.refusedText, Answer::Cancel);
        // The second prompt depends on the case: with a name, the completion question; with the
        // form still empty, a second "No Entry!" answered Ok.
        const bool named = c.studentId != "NOLOG";
        if (named) {
            desktop.prompts.ExpectMessage("Login Completed?", "Have You Finished Logging In?",
                                          Answer::Yes);
        } else {
            desktop.prompts.ExpectMessage("No Entry!", "You Didn't Enter Anything!", Answer::Ok);
        }
        desktop.dialogs.Expect("Student Accounting", [&c, named](QDialog& d) {
            c.leave(d);  // refused: the dialog stays open with its table number
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(d.findChild<QLineEdit*>("LabTbl")->text(), "12");
            if (named) d.findChild<QLineEdit*>("Stud1")->setText(QString::fromStdString(c.name1));
            c.leave(d);
        });
        // The menu action is triggered as a user would trigger it, instead of calling Login1Click
        // directly.
        window.Item("Login1")->trigger();
        desktop.prompts.VerifyDone();
        desktop.dialogs.VerifyDone();
        EXPECT_TRUE(window.LoggedIn());
        EXPECT_EQ(window.Login().Name1.str(), c.name1);
        EXPECT_EQ(window.Login().StudentId.str(), c.studentId);
        EXPECT_EQ(window.Login().Table.str(), "12");
        const std::string log = ReadText(User("VORNLOG.LOG"));
        // The empty Name2 to Name4 fields and the table number are still written, each on its own
        // CRLF line.
        EXPECT_NE(
            log.find("Name1: " + c.name1 + "\r\nName2: \r\nName3: \r\nName4: \r\nTable: 12\r\n"),
            std::string::npos)
            << log;
    }
}

// The disk runs full while the login record is written: the students are told, the records
// before stay in the log as they were, and the exercise goes on.
TEST_F(ExerciseTest, ALoginRecordThatBreaksOffIsReported) {
    const std::string earlier = "Login: VORN_PLS\r\nName1: Earlier Group\r\nEndLogin: VORN_PLS\r\n";
    // The temporary stream is closed at the end of the statement, so the earlier records are on
    // disk before the window opens the log.
    std::ofstream(User("VORNLOG.LOG"), std::ios::binary) << earlier;
    TRadioLab window(desktop.platform);
    ExpectLogin("Jane Q. Public");
    // The warning names the full log path and "Disk Full!", and is answered with its single Ok
    // button.
    desktop.prompts.ExpectMessage(
        "Log File Error!",
        "Unable to Write Log File!\r\n\r\nFile Name: " + User("VORNLOG.LOG") + "\r\nDisk Full!",
        Answer::Ok, Buttons::Ok, Icon::Warning);
    {
        // The fault is held only around the login click, so the log write made during that click
        // is the one expected to fail.
        const ScopedWriteFault fault(WriteStep::Write);
        window.Login1Click();
    }
    desktop.prompts.VerifyDone();
    EXPECT_TRUE(window.LoggedIn());
    EXPECT_EQ(window.DisplayStage(), TRadioLab::TitleStage);
    const std::string log = ReadText(User("VORNLOG.LOG"));
    // The earlier records must come first and unchanged, followed by the new Login header that had
    // already been written.
    EXPECT_EQ(log.rfind(earlier + "Login: VORN_PLS\r\n", 0), 0u);
    // No EndLogin may follow the earlier records, so the new record stays broken off.
    EXPECT_EQ(log.find("EndLogin: VORN_PLS", earlier.size()), std::string::npos);
}

TEST_F(ExerciseTest, InstructorReachesTheOptionsWithThePassword) {
    struct Case {
        const char* name;
        std::vector<const char*> typed;  // passwords typed, in order
        bool optionsShown;
    };
    const Case cases[] = {
        {"OKJJLYUQNU", {"quob", "QUOB"}, true},  // any case for the name, exact for the password
        {"okjjlyuqnu", {"x", "y", "z"}, false},  // three wrong: denied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRadioLab window(desktop.platform);
        ExpectLogin(c.name);
        // The options dialog is replaced by a counter that returns false, and no save question is
        // queued for either case.
        int optionsShown = 0;
        window.runOptionsDialog = [&](OptsObj&) {
            ++optionsShown;
            return false;
        };
        // One password dialog is queued per attempt. The first case gets in on its second try
        // after a try in the wrong case; the second uses up all three tries.
        for (const char* typed : c.typed) {
            desktop.dialogs.Expect("Password Required", [typed](QDialog& dialog) {
                auto* field = dialog.findChild<QLineEdit*>("Password");
                EXPECT_TRUE(field->text().isEmpty());  // emptied for every attempt
                field->setText(QString::fromLatin1(typed));
                dialog.findChild<QPushButton*>("OKBtn")->click();
            });
        }
        // Three wrong tries end in the denial message. A right password shows the options once and
        // then asks the retain question, answered Yes, which keeps Preferences1 visible.
        if (!c.optionsShown) {
            desktop.prompts.ExpectMessage("Options Access Denied!", "Too Many Invalid Passwords!",
                                          Answer::Ok);
        } else {
            desktop.prompts.ExpectMessage(
                "Retain Options Access?",
                "Do you want to retain access to the Options dialog\r\n(via \"File\"->\"Preferences\" "
                "from the Main Menu) for\r\nthe remainder of this session?",
                Answer::Yes, Buttons::YesNo, Icon::Question);
        }
        window.Login1Click();
        desktop.prompts.VerifyDone();
        desktop.dialogs.VerifyDone();
        EXPECT_EQ(optionsShown, c.optionsShown ? 1 : 0);
        EXPECT_EQ(window.OptionsAccess(), c.optionsShown);
        EXPECT_EQ(Visible(window, "Preferences1"), c.optionsShown);
        EXPECT_EQ(window.DisplayStage(), TRadioLab::TitleStage);
        // Each window is closed inside the loop, with the quit question answered, before the next
        // case builds its own window.
        desktop.prompts.ExpectMessage("** Exercise Finished? **",
                                      "Are You Sure You Want to Quit This Exercise?", Answer::Yes);
        window.close();
    }
}

// Here the real options dialog is scripted: the aperture is changed to 305 and confirmed.
TEST_F(ExerciseTest, InstructorChangesAndSavesTheOptions) {
    TRadioLab window(desktop.platform);
    ExpectLogin("Okjjlyuqnu");
    desktop.dialogs.Expect("Password Required", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Password")->setText("QUOB");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    desktop.dialogs.Expect("Simulation Options", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("ApertureEd")->setText("305");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    desktop.prompts
        .ExpectMessage("Save Option Changes?",
                       "Save Updated Parameters in " + User("PLSROPTS.INI") + "?", Answer::Yes,
                       Buttons::YesNo, Icon::Question)
        .ExpectMessage("Retain Options Access?",
                       "Do you want to retain access to the Options dialog\r\n(via \"File\"->"
                       "\"Preferences\" from the Main Menu) for\r\nthe remainder of this session?",
                       Answer::No);
    // One Login1Click runs the whole chain: login, password, options dialog, save question and
    // retain question, in the queued order.
    window.Login1Click();
    EXPECT_EQ(window.OptionsCopy().Aperture, 305);
    EXPECT_FALSE(window.UpdatesPending());
    // The saved file holds the new aperture at its offset, little-endian.
    const std::string file = ReadText(User("PLSROPTS.INI"));
    // The saved file has a fixed size; 305 is 0x131, so the four bytes at the aperture's offset
    // read 31 01 00 00, low byte first.
    ASSERT_EQ(file.size(), 1733u);
    EXPECT_EQ(file.substr(1666, 4), std::string("\x31\x01\x00\x00", 4));
}

// A save of the changed options that fails leaves them pending: "Save Updates" stays enabled for
// another try, and quitting offers the save again.
TEST_F(ExerciseTest, AFailedOptionsSaveKeepsTheUpdatesPending) {
    TRadioLab window(desktop.platform);
    // The dialog is bypassed: the aperture is set directly and true is returned, which leads to
    // the save question.
    window.runOptionsDialog = [](OptsObj& options) {
        options.Record().Aperture = 305;
        return true;
    };
    ExpectLogin("Okjjlyuqnu");
    desktop.dialogs.Expect("Password Required", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Password")->setText("QUOB");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    // The question and failure texts are shared by the three save attempts below.
    const std::string question = "Save Updated Parameters in " + User("PLSROPTS.INI") + "?";
    const std::string failure =
        "Unable to save Options!\r\n\r\nFileName: " + User("PLSROPTS.INI") + "\r\nDisk Full!";
    desktop.prompts.ExpectMessage("Save Option Changes?", question, Answer::Yes)
        .ExpectMessage("Options File Error!", failure, Answer::Ok, Buttons::Ok, Icon::Stop)
        .ExpectMessage("Retain Options Access?",
                       "Do you want to retain access to the Options dialog\r\n(via \"File\"->"
                       "\"Preferences\" from the Main Menu) for\r\nthe remainder of this session?",
                       Answer::Yes);
    {
        // The fault covers the whole login, so the save offered during it fails with the stop
        // message.
        const ScopedWriteFault fault(WriteStep::Write);
        window.Login1Click();
    }
    desktop.prompts.VerifyDone();
    EXPECT_EQ(window.OptionsCopy().Aperture, 305);
    EXPECT_TRUE(window.UpdatesPending());
    EXPECT_TRUE(Enabled(window, "SaveUpdates1"));
    // No options file existed in the user folder before, and the failed save left none behind.
    EXPECT_FALSE(fs::exists(User("PLSROPTS.INI")));

    // "Save Updates" tries again; the disk is still full.
    desktop.prompts.ExpectMessage("Save Option Changes?", question, Answer::Yes)
        .ExpectMessage("Options File Error!", failure, Answer::Ok);
    {
        const ScopedWriteFault fault(WriteStep::Write);
        // The menu action is triggered again while the fault is in force.
        window.Item("SaveUpdates1")->trigger();
    }
    desktop.prompts.VerifyDone();
    EXPECT_TRUE(window.UpdatesPending());
    EXPECT_TRUE(Enabled(window, "SaveUpdates1"));

    // Quitting asks about the unsaved changes, and now they are saved.
    desktop.prompts
        .ExpectMessage("** Exercise Finished? **", "Are You Sure You Want to Quit This Exercise?",
                       Answer::Yes)
        .ExpectMessage("Save Option Changes?", question, Answer::Yes);
    // No fault is held now, so the save offered on quitting succeeds, and reading the file back
    // confirms the aperture.
    window.close();
    desktop.prompts.VerifyDone();
    OptsObj saved(desktop.platform);
    saved.Record().ProgramVersion = "1.013";
    ASSERT_TRUE(saved.ReadFrom(User("PLSROPTS.INI")));
    EXPECT_EQ(saved.Record().Aperture, 305);
}

TEST_F(ExerciseTest, TestModeSkipsTheRetainQuestionAndKeepsPreferences) {
    // With TestMode on, no retain question is queued; access is kept all the same, and
    // Preferences1 and N6 are shown.
    UserOptions([](OptionsRecord& r) { r.TestMode = 1; });
    TRadioLab window(desktop.platform);
    window.runOptionsDialog = [](OptsObj&) { return false; };
    ExpectLogin("Okjjlyuqnu");
    desktop.dialogs.Expect("Password Required", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Password")->setText("QUOB");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    // The options dialog stub returns false, so the correct password leads to no other prompt.
    window.Login1Click();
    EXPECT_TRUE(window.OptionsAccess());
    EXPECT_TRUE(Enabled(window, "Preferences1"));
    EXPECT_TRUE(Visible(window, "N6"));
}

// Without options access, Preferences only shows this warning; the handler is called directly.
TEST_F(ExerciseTest, PreferencesWithoutAccessExplainsThemselves) {
    TRadioLab window(desktop.platform);
    desktop.prompts.ExpectMessage(
        "USER OPTIONS!",
        "INSTRUCTOR: Many features of this software are controlled by\r\noption switches and "
        "parameters that enable you to tailor the\r\nexercise to your own needs and preferences."
        "\r\n\r\nSee the technical documentation for details and instructions!",
        Answer::Ok, Buttons::Ok, Icon::Warning);
    window.Preferences1Click();
}

TEST_F(ExerciseTest, MissingCatalogueEndsTheExercise) {
    // The catalogue is removed before the window is built, so Run1Click shows the stop message and
    // asks for the program to end without reaching the console.
    fs::remove(Program("PULSARS.DAT"));
    UserOptions([](OptionsRecord& r) { r.LoginRequired = 0; });
    TRadioLab window(desktop.platform);
    desktop.prompts.ExpectMessage("Exercise Will Terminate!",
                                  "Unable to Open Pulsar Data File!\r\n\r\nFile Name: " +
                                      Program("PULSARS.DAT") + "\r\nFile Not Found!",
                                  Answer::Ok, Buttons::Ok, Icon::Stop);
    window.Run1Click();
    EXPECT_TRUE(desktop.programEnd.ended);
    EXPECT_NE(window.DisplayStage(), TRadioLab::ConsoleStage);
}

TEST_F(ExerciseTest, GroupFolderThatCannotBeMadeEndsTheExercise) {
    // A plain file named Users takes the place of the folder that holds the group folders, so the
    // DEMO folder cannot be made.
    std::ofstream(User("Users")) << "a file where the group folders belong";
    UserOptions([](OptionsRecord& r) { r.LoginRequired = 0; });
    TRadioLab window(desktop.platform);
    desktop.prompts.ExpectMessage("Write-Enabled Storage Required",
                                  "Unable to create directory \"" + User("Users/DEMO/") +
                                      "\"\r\n\r\nApplication will terminate!",
                                  Answer::Ok, Buttons::Ok, Icon::Stop);
    window.Run1Click();
    EXPECT_TRUE(desktop.programEnd.ended);
    // The failure comes before any catalogue object is made.
    EXPECT_EQ(window.Catalogue(), nullptr);
}

// Before Run, quitting asks a plain Yes/No question and No refuses the close; once the answer is
// Yes, later queries return true without asking again.
TEST_F(ExerciseTest, QuittingBeforeRunAsksThePlainQuestionOnce) {
    TRadioLab window(desktop.platform);
    desktop.prompts.ExpectMessage("** Exercise Finished? **",
                                  "Are You Sure You Want to Quit This Exercise?", Answer::No,
                                  Buttons::YesNo, Icon::Stop);
    EXPECT_FALSE(window.FormCloseQuery());
    desktop.prompts.ExpectMessage("** Exercise Finished? **",
                                  "Are You Sure You Want to Quit This Exercise?", Answer::Yes);
    EXPECT_TRUE(window.FormCloseQuery());
    EXPECT_TRUE(window.FormCloseQuery());  // asked once only
}

// After Run the quit question is the reminder text followed by the OK/Cancel line, and Cancel
// keeps the window open.
TEST_F(ExerciseTest, QuittingTheConsoleShowsTheReminderAndLogsOut) {
    UserOptions([](OptionsRecord& r) { r.LoginRequired = 0; });
    TRadioLab window(desktop.platform);
    window.Run1Click();
    const std::string reminder = ReadText(Program("REMINDER.PLS"));
    const std::string expected =
        reminder + "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.";
    desktop.prompts.ExpectMessage("** Exercise Finished? **", expected, Answer::Cancel,
                                  Buttons::OkCancel, Icon::Stop);
    EXPECT_FALSE(window.close());
    desktop.prompts.ExpectMessage("** Exercise Finished? **", expected, Answer::Ok);
    // 3725.5 seconds is 1 h 2 min 5.5 s, which the logout record writes as " 1:02:05.50".
    desktop.clock.AdvanceSeconds(3725.5);
    EXPECT_TRUE(window.close());
    const std::string log = ReadText(User("VORNLOG.LOG"));
    EXPECT_NE(log.find("Logout: VORN_PLS\r\n"), std::string::npos);
    EXPECT_NE(log.find("Elapsed Time:  1:02:05.50\r\nEndLogout: VORN_PLS\r\n"), std::string::npos)
        << log;
}

// With the reminder file missing, quitting reports the file error and then falls back to the plain
// Yes/No question.
TEST_F(ExerciseTest, UnreadableReminderFallsBackToThePlainQuestion) {
    fs::remove(Program("REMINDER.PLS"));
    UserOptions([](OptionsRecord& r) { r.LoginRequired = 0; });
    TRadioLab window(desktop.platform);
    window.Run1Click();
    desktop.prompts
        .ExpectMessage("File Error!",
                       "Cannot Access Reminder File!\r\nFile Name: " + Program("REMINDER.PLS") +
                           "\r\n\r\nFile Not Found!",
                       Answer::Ok, Buttons::Ok, Icon::Stop)
        .ExpectMessage("** Exercise Finished? **", "Are You Sure You Want to Quit This Exercise?",
                       Answer::Yes);
    EXPECT_TRUE(window.close());
}

// TelescopeType 1 is expected to hide the drive and east buttons while keeping the receiver
// button.
TEST_F(ExerciseTest, TransitTelescopeHasNoDriveOrEastWest) {
    UserOptions([](OptionsRecord& r) {
        r.LoginRequired = 0;
        r.TelescopeType = 1;
    });
    TRadioLab window(desktop.platform);
    // The window is shown first because isVisible is false for the children of a hidden window.
    window.show();
    window.Run1Click();
    EXPECT_FALSE(window.findChild<QPushButton*>("DriveBtn")->isVisible());
    EXPECT_FALSE(window.findChild<QPushButton*>("EBtn")->isVisible());
    EXPECT_TRUE(window.findChild<QPushButton*>("Rcvr1Btn")->isVisible());
}

TEST_F(ExerciseTest, UnsavedRecordingIsOfferedBeforeQuitting) {
    UserOptions([](OptionsRecord& r) { r.LoginRequired = 0; });
    TRadioLab window(desktop.platform);
    window.Run1Click();
    ASSERT_NE(window.Analysis(), nullptr);
    // One recorded point is enough to count as unsaved data.
    RecordingHeader header;
    header.ObjectName = "B0329+54";
    header.Freqs = {600, 0, 0};
    header.SampleInterval = 0.01L;
    window.RecordedData().StartRecording(header);
    window.RecordedData().AddPoint(1, 0, 0);
    const std::string question =
        "You have not saved your current recorded data!  You will lose recorded data if you quit "
        "without saving.\r\n\r\nSave current data now?";
    desktop.prompts.ExpectMessage("Recorded Data Not Saved!", question, Answer::Cancel,
                                  Buttons::YesNoCancel, Icon::Stop);
    EXPECT_FALSE(window.close());
    // The unsaved-data question comes with one beep.
    EXPECT_EQ(desktop.prompts.Beeps(), 1);
    // Yes with the save dialog cancelled: nothing was written, so the program stays with the data.
    desktop.prompts.ExpectMessage("Recorded Data Not Saved!", question, Answer::Yes)
        .ExpectSaveFile("Select File Name for Save", std::nullopt);
    EXPECT_FALSE(window.close());
    desktop.prompts.VerifyDone();
    EXPECT_EQ(window.RecordedData().PointCount(), 1);
    const std::string reminder = ReadText(Program("REMINDER.PLS")) +
                                 "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.";
    desktop.prompts.ExpectMessage("Recorded Data Not Saved!", question, Answer::No)
        .ExpectMessage("** Exercise Finished? **", reminder, Answer::Ok);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.RecordedData().PointCount(), 0);  // cleared on quitting
}

// Data analysis, like Run, logs in the demonstration group first when no login is required, then
// shows the analysis window.
TEST_F(ExerciseTest, DataAnalysisEstablishesTheUserAndShowsTheWindow) {
    UserOptions([](OptionsRecord& r) { r.LoginRequired = 0; });
    TRadioLab window(desktop.platform);
    window.DataAnalysis1Click();
    EXPECT_EQ(window.Login().Name1.str(), "Demonstration");
    EXPECT_FALSE(window.Item("Login1")->isEnabled());
    ASSERT_NE(window.Analysis(), nullptr);
    EXPECT_TRUE(window.Analysis()->isVisible());
    window.Analysis()->hide();
}

TEST_F(ExerciseTest, AboutBoxShowsTheVersion) {
    TRadioLab window(desktop.platform);
    desktop.dialogs.Expect("About This Exercise", [](QDialog& dialog) {
        // The version shown is the same "1.013" under which the options are loaded.
        EXPECT_EQ(dialog.findChild<QLabel*>("VersionLbl")->text(), "Version 1.013");
        dialog.accept();
    });
    window.AboutThisExercise1Click();
}

}  // namespace
}  // namespace lab
