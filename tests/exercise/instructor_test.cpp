// The instructor's visit before a lab: the secret login and password, a bigger telescope saved
// for this user and as the defaults for all users, a later change through File > Preferences
// that closes the log and opens it again, and students of the next session getting the defaults.

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

#include "lab_desk.h"

namespace lab {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::ReadText;

class InstructorTest : public testing::LabDesk {
protected:
    // The options stored in `folder`'s options file, read as the program reads them.
    OptionsRecord Stored(const std::string& folder) {
        OptsObj opts(desktop.platform);
        opts.Record().ProgramVersion = "1.013";
        EXPECT_TRUE(opts.ReadFrom(folder + "PLSROPTS.INI")) << folder;
        return opts.Record();
    }
    // The options dialog: a new aperture, and whether the changes become everyone's defaults.
    void ExpectOptions(const char* aperture, bool administrator) {
        desktop.dialogs.Expect("Simulation Options", [aperture, administrator](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("ApertureEd")->setText(aperture);
            dialog.findChild<QCheckBox*>("AdminBox")->setChecked(administrator);
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
    }
    void ExpectSaveForUser() {
        desktop.prompts.ExpectMessage("Save Option Changes?",
                                      "Save Updated Parameters in " + User("PLSROPTS.INI") + "?",
                                      Answer::Yes, Buttons::YesNo, Icon::Question);
    }
};

TEST_F(InstructorTest, OptionsSavedForTheUserAndAsDefaults) {
    const std::string userFolder = User(""), programFolder = Program("");
    {
        auto window = Start();
        ExpectLogin({"OKJJLYUQNU"}, "");
        desktop.dialogs.Expect("Password Required", [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("Password")->setText("QUOB");
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
        ExpectOptions("305", true);
        ExpectSaveForUser();
        desktop.prompts
            .ExpectMessage("Use As Defaults for All Users?",
                           "Save Updated Parameters in " + Program("PLSROPTS.INI") + "?",
                           Answer::Yes, Buttons::YesNo, Icon::Question)
            .ExpectMessage("Retain Options Access?",
                           "Do you want to retain access to the Options dialog\r\n(via \"File\"->"
                           "\"Preferences\" from the Main Menu) for\r\nthe remainder of this "
                           "session?",
                           Answer::Yes, Buttons::YesNo, Icon::Question);
        window->Item("Login1")->trigger();
        desktop.prompts.VerifyDone();
        desktop.dialogs.VerifyDone();
        EXPECT_EQ(Stored(userFolder).Aperture, 305);
        EXPECT_EQ(Stored(programFolder).Aperture, 305);
        EXPECT_TRUE(window->Item("Preferences1")->isVisible());
        EXPECT_TRUE(window->Item("Preferences1")->isEnabled());

        // Ten minutes later, a smaller dish for this user only: the log is closed and opened
        // again, the defaults stay.
        desktop.clock.AdvanceSeconds(600);
        ExpectOptions("64", false);
        ExpectSaveForUser();
        window->Item("OptionsandParameters1")->trigger();
        desktop.prompts.VerifyDone();
        desktop.dialogs.VerifyDone();
        EXPECT_EQ(Stored(userFolder).Aperture, 64);
        EXPECT_EQ(Stored(programFolder).Aperture, 305);
        EXPECT_EQ(window->OptionsCopy().Aperture, 64);

        // The receivers use the new dish.
        window->Item("Run1")->trigger();
        window->Console().Rcvr1Btn->click();
        ASSERT_NE(window->MasterReceiver(), nullptr);
        EXPECT_EQ(window->MasterReceiver()->CaptionInfo().substr(0, 28),
                  "   Aperture: 64 Meters    \rB");
        window->MasterReceiver()->close();

        desktop.prompts.ExpectMessage(
            "** Exercise Finished? **",
            ReadText(Program("REMINDER.PLS")) +
                "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.",
            Answer::Ok);
        window->Item("Exit1")->trigger();
        desktop.prompts.VerifyDone();
    }

    // Login, logout at the change of options, login again, logout at the end: records of 9 and
    // 10 lines.
    const std::vector<std::string> log = CrLfLines(ReadText(User("VORNLOG.LOG")));
    ASSERT_EQ(log.size(), 2u * (9 + 10) + 1) << ReadText(User("VORNLOG.LOG"));
    struct Line {
        std::size_t at;
        const char* text;
    };
    const Line lines[] = {
        {0, "Login: VORN_PLS"},    {2, "Time: 12:00:00.00"},  {3, "Name1: OKJJLYUQNU"},
        {8, "EndLogin: VORN_PLS"}, {9, "Logout: VORN_PLS"},   {11, "Time: 12:10:00.00"},
        {12, "Name1: OKJJLYUQNU"}, {17, "Elapsed Time:  0:10:00.00"},
        {18, "EndLogout: VORN_PLS"}, {19, "Login: VORN_PLS"}, {21, "Time: 12:10:00.00"},
        {27, "EndLogin: VORN_PLS"}, {28, "Logout: VORN_PLS"}, {36, "Elapsed Time:  0:00:00.00"},
        {37, "EndLogout: VORN_PLS"}, {38, ""},
    };
    for (const Line& line : lines) EXPECT_EQ(log[line.at], line.text) << line.at;

    // The next session of students starts from the defaults in the program folder: the user's
    // own options file is what they get, so removing it gives them the instructor's defaults.
    fs::remove(User("PLSROPTS.INI"));
    auto next = Start();
    EXPECT_EQ(next->OptionsCopy().Aperture, 305);
    EXPECT_EQ(next->OptionsCopy().Administrator, 0);  // never passed on to the students
}

}  // namespace
}  // namespace lab
