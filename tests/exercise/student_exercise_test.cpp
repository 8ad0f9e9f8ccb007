// A lab group's whole exercise on B0329+54, from the login to the reminder: the files it leaves
// behind are read line by line, and the period and dispersion measure worked out from its
// measurements file as the students would, against the catalogue.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <regex>

#include "analysis/analysis_form.h"
#include "foundation/sexagesimal.h"
#include "frequency_knobs.h"
#include "lab_desk.h"
#include "receivers/uniform_random.h"

namespace lab {
namespace {

namespace fs = std::filesystem;
using testing::CrLfLines;
using testing::CsvFields;
using testing::PulsePeaks;
using testing::ReadText;
using testing::TurnFrequencyKnobs;

// Dispersion delay constant, seconds MHz^2 cm^3 / pc.
constexpr double kDispersionConstant = 4.148808e3;

// The prompt shown when the recorded sweep ends; it is answered Yes below, so the save-file dialog
// follows it.
const std::string kSaveNowText =
    "You must save your data if you don't plan to analyze it immediately.\r\n\r\n"
    "Save the current recorded data now?\r\n(\"No\" -> Open Analysis Window)";

// Adds two lookups to LabDesk: the visible receiver windows in index order, and one catalogue
// record by its B1950 name.
class StudentExerciseTest : public testing::LabDesk {
protected:
    // The receivers on the screen, master first.
    static std::vector<TRcvr_Form1*> Receivers() {
        // Only visible top-level TRcvr_Form1 windows are kept, so a receiver that still exists but
        // is hidden is left out; sorting by RcvrIndex lets the caller address the slaves as
        // entries 1 and 2.
        std::vector<TRcvr_Form1*> found;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* rx = qobject_cast<TRcvr_Form1*>(widget); rx && rx->isVisible()) {
                found.push_back(rx);
            }
        }
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->RcvrIndex() < b->RcvrIndex(); });
        return found;
    }
    // Walks the catalogue's record list and compares B50Name exactly; on no match it adds a
    // non-fatal failure and the test goes on with an empty record.
    const PlsrRec& CataloguePulsar(TRadioLab& window, const std::string& name) {
        RecordList<PlsrRec>& records = window.Catalogue()->Records();
        // Reset comes first so the walk starts at the first record, whatever an earlier walk left.
        records.Reset();
        for (PlsrRec* r = records.Next(); r != nullptr; r = records.Next()) {
            if (r->B50Name == name) return *r;
        }
        ADD_FAILURE() << name << " is not in the catalogue";
        // Static so the returned reference stays valid after the call.
        static const PlsrRec none;
        return none;
    }
};

// Each stage queues its expected prompts and dialogs before the action that raises them, then
// checks with VerifyDone that all were used.
TEST_F(StudentExerciseTest, GroupMeasuresPeriodAndDispersionOfB0329) {
    SeedUniform(20261212);
    desktop.clock.Set(46003.875);  // 12 December 2025, 21:00 at the observatory
    auto window = Start();

    // Login and Run.
    ExpectLogin({"Jane Q. Public", "John Smith"}, "3");
    window->Item("Login1")->trigger();
    ASSERT_EQ(window->Login().StudentId.str(), "JPublic");
    const std::string group = User("Users/JPublic/");
    ASSERT_TRUE(fs::is_directory(group));
    window->Item("Run1")->trigger();
    ASSERT_EQ(window->DisplayStage(), TRadioLab::ConsoleStage);

    // Tracking on, then B0329+54 from the hot list; the slew takes its time.
    window->Console().DriveBtn->click();
    ASSERT_EQ(window->Console().ClockLbl->text(), "On");
    // An ASSERT inside this callback returns from the callback only, so a missing hot-list entry
    // leaves the dialog unanswered rather than ending the test.
    desktop.dialogs.Expect("Select Object for Slew", [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("HotList1");
        const auto found = list->findItems("B0329+54", Qt::MatchContains);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    // Hours and degrees from sexagesimal parts: 3h 32m 59.37s is 3 + 0.53333 + 0.01649 = 3.54983
    // h; the confirmation text is built from the same values with FormatDms.
    const long double ra = 3 + 32 / 60.0L + 59.37L / 3600, dec = 54 + 34 / 60.0L + 43.6L / 3600;
    desktop.prompts.ExpectMessage("Confirm Slew",
                                  "Slew Telescope to Target Coordinates?\r\n\r\nRA:  " +
                                      FormatDms(2, " Hr   ", " M   ", " S", ra) +
                                      "\r\nDec: " + FormatDms(1, " Deg   ", " '   ", " \"", dec),
                                  Answer::Yes);
    window->Item("PListSelect")->trigger();
    ASSERT_TRUE(window->Drive().TargetSlewing());
    desktop.prompts.ExpectMessage("Slew Completed", "Telescope Has Reached the Target Coordinates",
                                  Answer::Ok);
    // Up to 600 simulated seconds, one per step; the loop ends as soon as the slew does, and the
    // completion prompt is already queued.
    for (int i = 0; i < 600 && window->Drive().TargetSlewing(); ++i) Pass(*window, 1);
    ASSERT_FALSE(window->Drive().TargetSlewing());
    desktop.prompts.VerifyDone();
    Pass(*window, 30);  // tracking: the pointing stays on the pulsar
    // After 30 s of tracking the declination must still be within a millionth of a degree of the
    // target.
    EXPECT_NEAR(static_cast<double>(window->Drive().TelescopeDec()), static_cast<double>(dec),
                1e-6);

    // The receiver at 1400 MHz with a 2 s sweep, and two channels added at 700 and 400 MHz.
    window->Console().Rcvr1Btn->click();
    TRcvr_Form1* master = window->MasterReceiver();
    ASSERT_NE(master, nullptr);
    QCoreApplication::processEvents();  // the new window is activated
    EXPECT_TRUE(master->windowTitle().startsWith("Pulsar B0329+54"))
        << master->windowTitle().toStdString();
    TurnFrequencyKnobs(master, 1400);
    // One step down gives a 2 s sweep; at 5 ms between points that makes 2 / 0.005 + 1 = 401
    // points, the count checked after the sweep.
    master->HorzSpinClick(false);
    ASSERT_EQ(master->HorzSecs(), 2);
    // Each click adds one more channel, so two clicks give the three receivers found next.
    master->SlaveBtn->click();
    master->SlaveBtn->click();
    const std::vector<TRcvr_Form1*> receivers = Receivers();
    ASSERT_EQ(receivers.size(), 3u);
    TurnFrequencyKnobs(receivers[1], 700);
    TurnFrequencyKnobs(receivers[2], 400);

    // Record one full sweep; name it and save it into the group's folder.
    master->RcrdBtn->click();
    ASSERT_EQ(master->RcrdDisp->text(), "On");
    master->RcvBtn->click();
    ASSERT_TRUE(master->Receiving());
    // Reception is stopped 0.4 s in, but the sweep runs to its end; the 2.5 s passed after the
    // expectations are queued covers the rest of the 2 s sweep.
    Pass(*window, 0.4);
    master->RcvBtn->click();  // stop: the sweep runs to its end
    const std::string plrPath = group + "B0329.PLR";
    // The name comes filled in with the pulsar's name; the group's edit reappears in the .PLR
    // header and in the first CSV field of each row.
    desktop.dialogs.Expect("Identify Recorded Object", [](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("EditStr");
        EXPECT_EQ(edit->text(), "B0329+54");
        edit->setText("B0329+54 table 3");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    desktop.prompts.ExpectMessage("Save Data Now?", kSaveNowText, Answer::Yes)
        .ExpectSaveFile("Select File Name for Save", plrPath);
    Pass(*window, 2.5);
    desktop.prompts.VerifyDone();
    desktop.dialogs.VerifyDone();
    ASSERT_FALSE(master->Sweeping());
    RcvrDataObj& data = window->RecordedData();
    ASSERT_EQ(data.PointCount(), 401);
    EXPECT_TRUE(data.Saved);
    // Deferred deletes are delivered so the closed receiver is destroyed and MasterReceiver reads
    // null.
    master->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->MasterReceiver(), nullptr);

    // The .PLR file: the header of the recording, then one line of three samples per point.
    const std::vector<std::string> plr = CrLfLines(ReadText(plrPath));
    // Four header lines, 401 point lines, and an empty last entry after the final CRLF.
    ASSERT_EQ(plr.size(), 4u + 401 + 1);
    EXPECT_EQ(plr[0], "'B0329+54 table 3',100,2");
    EXPECT_EQ(plr[1], "1400.00,700.00,400.00");
    EXPECT_EQ(plr[2], "1.000,1.000,1.000");
    // The first field is matched only by its shape; the second is the 5 ms point spacing in
    // seconds.
    EXPECT_TRUE(std::regex_match(plr[3], std::regex(R"(6\d{4}\.\d+,0\.00500)"))) << plr[3];
    const std::regex pointLine(R"(-?\d+\.\d{3},-?\d+\.\d{3},-?\d+\.\d{3})");
    for (std::size_t i = 4; i < 4 + 401; ++i) {
        ASSERT_TRUE(std::regex_match(plr[i], pointLine)) << i << ": " << plr[i];
    }
    EXPECT_EQ(plr.back(), "");

    // The analysis window: the reference cursor on the first pulse at 1400 MHz, display 1's
    // cursor on the last pulse there, and the cursors of the other displays on the same pulse
    // arriving later at 700 and 400 MHz.
    window->Item("DataAnalysis1")->trigger();
    TPlsrAnalysisForm1* analysis = window->Analysis();
    ASSERT_NE(analysis, nullptr);
    ASSERT_TRUE(analysis->isVisible());
    analysis->FormActivate();
    // Peak indexes are used directly as x positions in the displays, one column per point; the
    // reference check below (first × 0.005 s) depends on that.
    std::array<std::vector<int>, 3> peaks;
    for (std::size_t r = 0; r < 3; ++r) {
        std::vector<double> trace;
        for (std::int32_t i = 0; i < data.PointCount(); ++i) {
            trace.push_back(data.Points.ItemAt(i)->Samples[r]);
        }
        peaks[r] = PulsePeaks(trace);
        ASSERT_GE(peaks[r].size(), 2u) << "receiver " << r + 1;
    }
    const int first = peaks[0].front(), last = peaks[0].back();
    // For example, five peaks at 1400 MHz span four periods.
    const int pulses = static_cast<int>(peaks[0].size()) - 1;  // periods between them
    // The same pulse reaches the lower frequencies later, so on those traces the first peak after
    // the reference column is taken.
    auto after = [first](const std::vector<int>& columns) {
        return *std::find_if(columns.begin(), columns.end(), [first](int c) { return c > first; });
    };
    const AnalysisControls& controls = analysis->Controls();
    // The right click sets the shared reference cursor; each left click sets that display's own
    // cursor.
    ClickAt(controls.DispBox[0], Qt::RightButton, {first, 30});
    ClickAt(controls.DispBox[0], Qt::LeftButton, {last, 30});
    ClickAt(controls.DispBox[1], Qt::LeftButton, {after(peaks[1]), 30});
    ClickAt(controls.DispBox[2], Qt::LeftButton, {after(peaks[2]), 30});
    ASSERT_TRUE(analysis->Item("Record1")->isEnabled());
    const char* comments[] = {"first to last pulse", "same pulse", "same pulse"};
    // One naming dialog per cursor, all queued before Record1 so that each one is answered in
    // turn.
    for (int r = 0; r < 3; ++r) {
        desktop.dialogs.Expect("Record Current Measurements - Cursor " + std::to_string(r + 1),
                               [comment = comments[r]](QDialog& dialog) {
                                   dialog.findChild<QLineEdit*>("CommentEd")->setText(comment);
                                   dialog.findChild<QPushButton*>("OKBtn")->click();
                               });
    }
    analysis->Item("Record1")->trigger();
    desktop.dialogs.VerifyDone();

    const std::string csvPath = group + "B0329.CSV";
    desktop.prompts.ExpectSaveFile("Select File Name for Data Save", csvPath)
        .ExpectMessage("Verify Data Save", "Writing Data to " + csvPath, Answer::Ok);
    analysis->Item("Save2")->trigger();
    desktop.prompts.VerifyDone();

    // The measurements file, line by line.
    const std::vector<std::string> csv = CrLfLines(ReadText(csvPath));
    // Date, table, blank, two names, blank, column titles, three measurement rows and an empty
    // last entry.
    ASSERT_EQ(csv.size(), 11u);
    EXPECT_TRUE(std::regex_match(csv[0], std::regex(R"("12/12/2025","21:\d\d:\d\d")"))) << csv[0];
    EXPECT_EQ(csv[1], "\"Table Number: 3\"");
    EXPECT_EQ(csv[2], "");
    EXPECT_EQ(csv[3], "\"Jane Q. Public\"");
    EXPECT_EQ(csv[4], "\"John Smith\"");
    EXPECT_EQ(csv[5], "");
    EXPECT_EQ(csv[6],
              "\"Object\",\"Freq (MHz)\",\"Gain (Rel)\",\"Ref (Secs)\",\"Vert (Secs)\",\"Horz "
              "(Rel)\",\"Start (JD)\",\"Comments\",\"Data Pts\",\"Del T (msec)\",\"Aperture "
              "(M)\",\"File Name\"");
    EXPECT_EQ(csv[10], "");
    const char* freqs[] = {"1400.00", "700.00", "400.00"};
    // ref is overwritten by each row; only the last row's value is checked.
    std::array<double, 3> vert{};
    double ref = 0;
    for (std::size_t r = 0; r < 3; ++r) {
        const std::vector<std::string> f = CsvFields(csv[7 + r]);
        ASSERT_EQ(f.size(), 11u) << csv[7 + r];
        EXPECT_EQ(f[0], "B0329+54 table 3");
        EXPECT_EQ(f[1], freqs[r]);
        EXPECT_EQ(f[2], "1.000");
        EXPECT_EQ(f[5], "");  // no horizontal cursor
        EXPECT_EQ(f[7], comments[r]);
        EXPECT_EQ(f[8], "401");
        EXPECT_EQ(f[9], "5.00");
        EXPECT_EQ(f[10], "100");
        ref = std::stod(f[3]);
        vert[r] = std::stod(f[4]);
    }
    EXPECT_NEAR(ref, first * 0.005, 1e-9);

    // The students' results: the period from the pulses counted between the cursors, the
    // dispersion measure from the delay between 1400 and 400 MHz, and a check from 700 MHz.
    ASSERT_TRUE(window->Catalogue() != nullptr && window->Catalogue()->Opened());
    const PlsrRec& b0329 = CataloguePulsar(*window, "B0329+54");
    // With ref at 0.10 s, the cursor at 1.50 s and two periods between them, the period is 0.70 s.
    const double period = (vert[0] - ref) / pulses;
    EXPECT_NEAR(period / static_cast<double>(b0329.P), 1, 0.02) << period;
    // The delay divided by K(1/f² − 1/1400²): at 400 MHz the bracket is 6.25e-6 − 5.10e-7 =
    // 5.74e-6, so 0.0238 s of delay per unit of DM, and a 0.6 s delay gives about 25.2.
    auto dm = [&](double delay, double lowMHz) {
        return delay / (kDispersionConstant * (1 / (lowMHz * lowMHz) - 1 / (1400.0 * 1400.0)));
    };
    EXPECT_NEAR(dm(vert[2] - ref, 400) / b0329.DM, 1, 0.02) << dm(vert[2] - ref, 400);
    // At 700 MHz one unit of DM is only about 6.3 ms of delay, close to one 5 ms point, so a
    // looser bound is used.
    EXPECT_NEAR(dm(vert[1] - ref, 700) / b0329.DM, 1, 0.05) << dm(vert[1] - ref, 700);

    // Quitting: the reminder, then the logout in the log.
    Pass(*window, 600);
    // The reminder is the text of REMINDER.PLS plus the button hint; OK quits and hides the
    // window.
    desktop.prompts.ExpectMessage("** Exercise Finished? **",
                                  ReadText(Program("REMINDER.PLS")) +
                                      "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.",
                                  Answer::Ok);
    window->Item("Exit1")->trigger();
    desktop.prompts.VerifyDone();
    EXPECT_FALSE(window->isVisible());

    const std::vector<std::string> log = CrLfLines(ReadText(User("VORNLOG.LOG")));
    const std::vector<std::string> names = {"Name1: Jane Q. Public", "Name2: John Smith",
                                            "Name3: ", "Name4: ", "Table: 3"};
    std::vector<std::string> expected = {"Login: VORN_PLS", "Date: 12-12-2025",
                                         "Time: 21:00:00.00"};
    expected.insert(expected.end(), names.begin(), names.end());
    expected.insert(expected.end(), {"EndLogin: VORN_PLS", "Logout: VORN_PLS", "Date: 12-12-2025"});
    // Twenty entries in all: the eleven fixed entries compared one by one, then the logout time,
    // the five name lines again, the elapsed time, EndLogout and an empty last entry.
    ASSERT_EQ(log.size(), 20u) << ReadText(User("VORNLOG.LOG"));
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log[i], expected[i]) << i;
    EXPECT_TRUE(std::regex_match(log[11], std::regex(R"(Time: 21:\d\d:\d\d\.\d\d)"))) << log[11];
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(log[12 + i], names[i]) << i;
    EXPECT_TRUE(std::regex_match(log[17], std::regex(R"(Elapsed Time:  0:\d\d:\d\d\.\d\d)")))
        << log[17];
    EXPECT_EQ(log[18], "EndLogout: VORN_PLS");
    EXPECT_EQ(log[19], "");
}

}  // namespace
}  // namespace lab
