// Demonstration mode as a lecturer uses it in front of a class: no login, a recording from an
// earlier lab loaded into the analysis window before the telescope is even started, then Run.

#include <QAction>
#include <QLineEdit>

#include "analysis/analysis_form.h"
#include "lab_desk.h"

namespace lab {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::ReadText;

class DemonstrationTest : public testing::LabDesk {
protected:
    DemonstrationTest() { SaveDemoOptions(); }
};

TEST_F(DemonstrationTest, AnalysisBeforeRunThenTheTelescope) {
    auto window = Start();
    EXPECT_TRUE(window->Item("Run2")->isEnabled());
    EXPECT_TRUE(window->Item("DataAnalysis1")->isEnabled());

    // Data Analysis first: the demonstration user is set up, and the empty window says how to
    // begin.
    window->Item("DataAnalysis1")->trigger();
    EXPECT_EQ(window->Login().Name1.str(), "Demonstration");
    const std::string folder = User("Users/DEMO/");
    ASSERT_TRUE(fs::is_directory(folder));
    TPlsrAnalysisForm1* analysis = window->Analysis();
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(analysis->isVisible());
    desktop.prompts.ExpectMessage("No Current Data to Analyze",
                                  "Select \"File\"->\"Load\" from Menu to begin.", Answer::Ok,
                                  Buttons::Ok, Icon::Information);
    analysis->FormActivate();
    desktop.prompts.VerifyDone();
    EXPECT_EQ(analysis->windowTitle(), "Analyze Current Data");

    // A recording of B0329+54 at three frequencies, made by a lab group with this program.
    const std::string plr = folder + "B0329_three_receivers.PLR";
    fs::copy_file(LAB_FIXTURES_DIR "/B0329_three_receivers.PLR", plr);
    desktop.prompts.ExpectOpenFile("Select Data File to Load", plr);
    analysis->Item("Load1")->trigger();
    desktop.prompts.VerifyDone();
    const RcvrDataObj& data = window->RecordedData();
    ASSERT_EQ(data.PointCount(), 401);
    EXPECT_EQ(data.ObjectName.str(), "B0329+54 table 3");
    EXPECT_EQ(data.SlaveCount, 2);
    EXPECT_EQ(data.Freqs[2], 400);
    EXPECT_TRUE(data.Saved);
    EXPECT_EQ(analysis->windowTitle(), "Analyze B0329_three_receivers.PLR");

    // The cursors read the times of the pulse peaks: the reference on the 1400 MHz pulse at
    // column 86, the 400 MHz pulse at column 208.
    const AnalysisControls& controls = analysis->Controls();
    ClickAt(controls.DispBox[0], Qt::RightButton, {86, 30});
    ClickAt(controls.DispBox[2], Qt::LeftButton, {208, 30});
    EXPECT_NEAR(static_cast<double>(analysis->Display(0).RefTime), 0.43, 1e-9);
    EXPECT_NEAR(static_cast<double>(analysis->Display(2).CursorTime), 1.04, 1e-9);
    EXPECT_TRUE(analysis->Item("Record1")->isEnabled());
    analysis->hide();

    // Run: the telescope at once, as "Demonstration".
    window->Item("Run1")->trigger();
    EXPECT_EQ(window->DisplayStage(), TRadioLab::ConsoleStage);
    EXPECT_FALSE(window->Item("Login1")->isEnabled());
    EXPECT_FALSE(window->Item("Run1")->isEnabled());
    EXPECT_TRUE(window->ClockRunning());
    Pass(*window, 5);

    // The loaded recording counts as saved: quitting asks only the reminder's question. The
    // readings not recorded are not offered for saving either.
    desktop.prompts.ExpectMessage("** Exercise Finished? **",
                                  ReadText(Program("REMINDER.PLS")) +
                                      "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.",
                                  Answer::Ok);
    window->Item("Exit1")->trigger();
    desktop.prompts.VerifyDone();
    EXPECT_FALSE(window->isVisible());

    const std::vector<std::string> log = CrLfLines(ReadText(User("VORNLOG.LOG")));
    ASSERT_EQ(log.size(), 20u);
    EXPECT_EQ(log[0], "Login: VORN_PLS");
    EXPECT_EQ(log[3], "Name1: Demonstration");
    EXPECT_EQ(log[9], "Logout: VORN_PLS");
    EXPECT_EQ(log[12], "Name1: Demonstration");
    EXPECT_EQ(log[17], "Elapsed Time:  0:00:05.00");
    EXPECT_EQ(log[18], "EndLogout: VORN_PLS");
}

}  // namespace
}  // namespace lab
