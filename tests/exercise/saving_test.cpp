// A group saves as students do when they are careful: the recording saved from the analysis
// window and from the main window while it still runs, and again whole at its end; then the
// measurements written to a file and a later one appended to it. Every file is read back.

#include <QAction>
#include <QListWidget>

#include "analysis/analysis_form.h"
#include "foundation/sexagesimal.h"
#include "lab_desk.h"
#include "receivers/uniform_random.h"

namespace lab {
namespace {

using testing::CrLfLines;
using testing::CsvFields;
using testing::ReadText;

class SavingTest : public testing::LabDesk {
protected:
    // The point lines of a .PLR file (behind its four header lines, without the empty last).
    static std::vector<std::string> PointLines(const std::string& path) {
        std::vector<std::string> lines = CrLfLines(ReadText(path));
        EXPECT_GE(lines.size(), 5u) << path;
        if (lines.size() < 5) return {};
        EXPECT_EQ(lines.back(), "") << path;
        return std::vector<std::string>(lines.begin() + 4, lines.end() - 1);
    }
};

TEST_F(SavingTest, SavesDuringARecordingAndAnAppendedMeasurementKeepEverything) {
    SeedUniform(20261213);
    desktop.clock.Set(46003.875);
    auto window = Start();
    PointAtB0329(*window);
    if (HasFatalFailure()) return;
    const std::string group = User("Users/ALovelac/");
    RcvrDataObj& data = window->RecordedData();

    // One receiver with a 2 s sweep (5 ms between points), recording.
    window->Console().Rcvr1Btn->click();
    TRcvr_Form1* master = window->MasterReceiver();
    ASSERT_NE(master, nullptr);
    master->HorzSpinClick(false);
    ASSERT_EQ(master->HorzSecs(), 2);
    master->RcrdBtn->click();
    master->RcvBtn->click();
    ASSERT_TRUE(master->Receiving());
    Pass(*window, 0.6);

    // Saved from the analysis window while the recording runs.
    window->Item("DataAnalysis1")->trigger();
    TPlsrAnalysisForm1* analysis = window->Analysis();
    ASSERT_NE(analysis, nullptr);
    analysis->FormActivate();
    ASSERT_TRUE(analysis->Item("Save1")->isEnabled());
    desktop.prompts.ExpectSaveFile("Select File Name for Save", group + "PART1.PLR");
    analysis->Item("Save1")->trigger();
    desktop.prompts.VerifyDone();
    const std::int32_t first = data.PointCount();
    ASSERT_GT(first, 100);
    EXPECT_TRUE(data.Saved);

    // The recording goes on behind the saved points, which no longer hold everything.
    Pass(*window, 0.4);
    EXPECT_GT(data.PointCount(), first);
    EXPECT_FALSE(data.Saved);

    // Saved again from the main window's menu.
    ASSERT_TRUE(window->Item("SvRcData1")->isEnabled());
    desktop.prompts.ExpectSaveFile("Select File Name for Save", group + "PART2.PLR");
    window->Item("SvRcData1")->trigger();
    desktop.prompts.VerifyDone();
    const std::int32_t second = data.PointCount();

    // The end of the sweep: the whole recording is offered for saving.
    desktop.dialogs.Expect("Identify Recorded Object", [](QDialog& dialog) {
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    desktop.prompts
        .ExpectMessage("Save Data Now?",
                       "You must save your data if you don't plan to analyze it immediately."
                       "\r\n\r\nSave the current recorded data now?\r\n(\"No\" -> Open Analysis "
                       "Window)",
                       Answer::Yes)
        .ExpectSaveFile("Select File Name for Save", group + "WHOLE.PLR");
    master->RcvBtn->click();  // stop: the sweep runs to its end
    for (int i = 0; i < 100 && master->Sweeping(); ++i) Pass(*window, 0.04);
    ASSERT_FALSE(master->Sweeping());
    desktop.prompts.VerifyDone();
    desktop.dialogs.VerifyDone();
    EXPECT_TRUE(data.Saved);

    // One 2 s sweep of points, each file the recording as far as it had come.
    const std::vector<std::string> whole = PointLines(group + "WHOLE.PLR");
    ASSERT_EQ(data.PointCount(), 401);
    ASSERT_EQ(whole.size(), 401u);
    const std::vector<std::string> part1 = PointLines(group + "PART1.PLR");
    const std::vector<std::string> part2 = PointLines(group + "PART2.PLR");
    ASSERT_EQ(part1.size(), static_cast<std::size_t>(first));
    ASSERT_EQ(part2.size(), static_cast<std::size_t>(second));
    EXPECT_TRUE(std::equal(part1.begin(), part1.end(), whole.begin()));
    EXPECT_TRUE(std::equal(part2.begin(), part2.end(), whole.begin()));
    EXPECT_EQ(CrLfLines(ReadText(group + "WHOLE.PLR"))[0], "'B0329+54',100,0");

    // A measurement written to a new file, then one more appended to it.
    const std::string csvPath = group + "B0329.CSV";
    const auto measure = [&](int column, const char* comment) {
        ClickAt(analysis->Controls().DispBox[0], Qt::LeftButton, {column, 30});
        desktop.dialogs.Expect("Record Current Measurements - Cursor 1",
                               [comment](QDialog& dialog) {
                                   dialog.findChild<QLineEdit*>("CommentEd")->setText(comment);
                                   dialog.findChild<QPushButton*>("OKBtn")->click();
                               });
        analysis->Item("Record1")->trigger();
        desktop.dialogs.VerifyDone();
    };
    measure(100, "first");
    desktop.prompts.ExpectSaveFile("Select File Name for Data Save", csvPath)
        .ExpectMessage("Verify Data Save", "Writing Data to " + csvPath, Answer::Ok);
    analysis->Item("Save2")->trigger();
    desktop.prompts.VerifyDone();

    measure(200, "second");
    desktop.prompts.ExpectSaveFile("Select File Name for Data Save", csvPath)
        .ExpectMessage("Overwrite Existing File?",
                       "The File " + csvPath +
                           " Already Exists.\r\n\r\nOverwrite Existing Data With New "
                           "Measurements?\r\n\r\n\"No\" => Append To Existing Data\r\n"
                           "\"Cancel\" => Select New File Name",
                       Answer::No)
        .ExpectMessage("Verify Data Save", "Appending Data to " + csvPath, Answer::Ok);
    analysis->Item("Save2")->trigger();
    desktop.prompts.VerifyDone();
    EXPECT_TRUE(analysis->MeasurementsSaved());

    // The header block once (date, table, the name, the column titles), then each measurement
    // once, in the order recorded.
    const std::vector<std::string> csv = CrLfLines(ReadText(csvPath));
    ASSERT_EQ(csv.size(), 9u) << ReadText(csvPath);
    EXPECT_EQ(csv[1], "\"Table Number: 5\"");
    EXPECT_EQ(csv[3], "\"Ada Lovelace\"");
    EXPECT_EQ(csv[5].substr(0, 9), "\"Object\",");
    const char* comments[] = {"first", "second"};
    const double times[] = {100 * 0.005, 200 * 0.005};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::string> f = CsvFields(csv[6 + i]);
        ASSERT_EQ(f.size(), 11u) << csv[6 + i];
        EXPECT_EQ(f[7], comments[i]);
        EXPECT_NEAR(std::stod(f[4]), times[i], 1e-9);
        EXPECT_EQ(f[8], "401");
    }
    EXPECT_EQ(csv[8], "");

    master->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


// Quitting with measurements that no file holds asks to save them, as closing the analysis
// window does; Cancel keeps the exercise, No gives them up for this quit only, Yes saves them.
// The analysis window, closed and opened again, counts its fresh view as saved, yet the quit
// still asks: the measurement is in no file.
TEST_F(SavingTest, QuittingOffersTheMeasurementsNoFileHolds) {
    SaveDemoOptions();
    auto window = Start();
    window->Item("DataAnalysis1")->trigger();
    TPlsrAnalysisForm1* analysis = window->Analysis();
    ASSERT_NE(analysis, nullptr);
    desktop.prompts.ExpectMessage("No Current Data to Analyze",
                                  "Select \"File\"->\"Load\" from Menu to begin.", Answer::Ok);
    analysis->FormActivate();
    const std::string folder = User("Users/DEMO/");
    const std::string plr = folder + "B0329.PLR";
    std::filesystem::copy_file(LAB_FIXTURES_DIR "/B0329_three_receivers.PLR", plr);
    desktop.prompts.ExpectOpenFile("Select Data File to Load", plr);
    analysis->Item("Load1")->trigger();
    desktop.prompts.VerifyDone();
    ClickAt(analysis->Controls().DispBox[0], Qt::LeftButton, {86, 30});
    desktop.dialogs.Expect("Record Current Measurements - Cursor 1", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("CommentEd")->setText("pulse at 1400 MHz");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    analysis->Item("Record1")->trigger();
    desktop.dialogs.VerifyDone();
    const std::string unsaved =
        "You have not saved all your recorded measurements!  You will lose these measurements "
        "if you Close the program.\r\n\r\nSave Recorded Measurements Now?";

    // The analysis window closed without saving and opened again: a fresh view of the list,
    // counted as saved, though no file holds its line.
    desktop.prompts.ExpectMessage("Measurements Not Saved!", unsaved, Answer::No);
    EXPECT_TRUE(analysis->close());
    desktop.prompts.VerifyDone();
    window->Item("DataAnalysis1")->trigger();
    analysis->FormActivate();
    EXPECT_TRUE(analysis->MeasurementsSaved());
    const std::string quit = "Are You Sure You Want to Quit This Exercise?";
    desktop.prompts.ExpectMessage("Measurements Not Saved!", unsaved, Answer::Cancel,
                                  Buttons::YesNoCancel, Icon::Warning);
    EXPECT_FALSE(window->close());
    desktop.prompts.VerifyDone();
    desktop.prompts.ExpectMessage("Measurements Not Saved!", unsaved, Answer::No)
        .ExpectMessage("** Exercise Finished? **", quit, Answer::No);
    EXPECT_FALSE(window->close());
    desktop.prompts.VerifyDone();
    EXPECT_TRUE(window->isVisible());

    const std::string csv = folder + "DEMO.CSV";
    desktop.prompts.ExpectMessage("Measurements Not Saved!", unsaved, Answer::Yes)
        .ExpectSaveFile("Select File Name for Data Save", csv)
        .ExpectMessage("Verify Data Save", "Writing Data to " + csv, Answer::Ok)
        .ExpectMessage("** Exercise Finished? **", quit, Answer::Yes);
    EXPECT_TRUE(window->close());
    desktop.prompts.VerifyDone();
    const std::vector<std::string> lines = CrLfLines(ReadText(csv));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[lines.size() - 2].find("\"pulse at 1400 MHz\""), std::string::npos);
}
}  // namespace
}  // namespace lab
