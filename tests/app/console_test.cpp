// The running console: the clock, the drive buttons, a target slew to a real pulsar, the views.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>

#include "app/main_window.h"
#include "foundation/angles.h"
#include "foundation/sexagesimal.h"
#include "help/help_list_dlg.h"
#include "help/help_win.h"
#include "platform/fake_audio_device.h"
#include "prompter_script.h"
#include "telescope/aitoff_projection.h"

namespace lab {
namespace {

// Each test starts from a fresh user folder holding an options file with login turned off, and a
// fake clock set to 21:00 local time (the .875 fraction of 46003.875 days).
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop.system.currentFolder = userDir.path().toStdString();
        // Data files such as the options template and the catalogue are read from the data folder
        // the build names.
        desktop.system.executableFolder = LAB_DATA_DIR;  // the shipped program folder's files
        desktop.clock.Set(46003.875);  // 12 December 2025, 21:00 local
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        opts.Record().LoginRequired = 0;
        // Saving to the user folder is what lets the TRadioLab built in each test read these
        // options.
        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    }
    bool AllBlack(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A gray level above 40 counts as a lit pixel, so an image passes as drawn if any
                // pixel is brighter than that.
                if (qGray(image.pixel(x, y)) > 40) return false;
            }
        }
        return true;
    }
    QTemporaryDir userDir;
    testing::TestDesktop desktop;
};

TEST_F(ConsoleTest, RunStartsTheClockWithTheTelescopeAtTheZenith) {
    TRadioLab window(desktop.platform);
    window.Run1Click();
    EXPECT_TRUE(window.ClockRunning());
    // 39 + 49/60 + 52/3600 = 39.83111..., the station latitude, so at start the telescope points
    // at the zenith. RA equal to the local sidereal time means an hour angle of zero.
    EXPECT_NEAR(static_cast<double>(window.Drive().TelescopeDec()), 39.83111111, 1e-6);
    EXPECT_NEAR(static_cast<double>(window.Drive().TelescopeRA()), static_cast<double>(window.Drive().Lst()), 1e-9);
    EXPECT_EQ(window.Console().ClockLbl->text(), " Off ");
    EXPECT_EQ(window.Console().RateLbl->text(), "10");
    EXPECT_FALSE(window.Console().CoordBtn->isEnabled());
    EXPECT_EQ(window.Console().DateTxt->text(), "December 12, 2025");
    EXPECT_EQ(window.Console().LTTxt->text(), "21:00:00");
    EXPECT_FALSE(AllBlack(window.Console().LSTImage->Image()));
    EXPECT_FALSE(AllBlack(window.Console().DecImage->Image()));

    // The drive off: the sky drifts through the beam, the hour angle stays.
    const long double ha = window.Drive().HourAngle();
    // With the drive off, the telescope is fixed to the ground. After 60 s the sky has moved past
    // it, but its hour angle is unchanged.
    desktop.clock.AdvanceSeconds(60);
    window.ClockTimerTimer();
    EXPECT_NEAR(static_cast<double>(window.Drive().HourAngle()), static_cast<double>(ha), 1e-9);
    // Turning the drive on enables the coordinate-slew button and the hot-list menu item.
    window.Console().DriveBtn->click();
    EXPECT_EQ(window.Console().ClockLbl->text(), "On");
    EXPECT_TRUE(window.Console().CoordBtn->isEnabled());
    EXPECT_TRUE(window.Item("HotLst1")->isEnabled());
}

// A screen reader reads the seven-segment read-outs: each is named by its caption and what it
// shows, and both follow the clock.
TEST_F(ConsoleTest, ReadOutsTellAScreenReaderWhatTheyShow) {
    OptsObj opts(desktop.platform);
    opts.Load("PLSROPTS.INI", "1.013");
    // With UtMinusLocal at 5, 21:00 local plus 5 hours is 26:00, which wraps to 02:00:00 Universal
    // Time.
    opts.Record().UtMinusLocal = 5;
    ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    TRadioLab window(desktop.platform);
    window.Run1Click();
    const ConsolePanel& console = window.Console();
    EXPECT_EQ(console.UTImage->accessibleName(), "Universal Time 02:00:00");
    EXPECT_EQ(console.UTImage->accessibleDescription(), "2 hours 0 minutes 0 seconds");
    // The telescope at the zenith of latitude +39:49:52.
    EXPECT_EQ(console.DecImage->accessibleName(), "Declination 39:49:52");
    EXPECT_EQ(console.DecImage->accessibleDescription(), "39 degrees 49 minutes 52 seconds");
    EXPECT_TRUE(console.LSTImage->accessibleName().startsWith("Local Sidereal Time "));
    EXPECT_TRUE(console.RAImage->accessibleName().startsWith("Right Ascension "));

    desktop.clock.AdvanceSeconds(61);
    window.ClockTimerTimer();
    EXPECT_EQ(console.UTImage->accessibleName(), "Universal Time 02:01:01");
    // After 61 s the description uses the singular words, "1 minute 1 second".
    EXPECT_EQ(console.UTImage->accessibleDescription(), "2 hours 1 minute 1 second");
}

TEST_F(ConsoleTest, TargetSlewToB0329ArrivesAndTheMapShowsIt) {
    TRadioLab window(desktop.platform);
    window.Run1Click();
    window.Console().DriveBtn->click();
    // The dialog's title starts with a space, which the expectation must match.
    desktop.dialogs.Expect(" Enter Sky Coordinates for Slew", [](QDialog& dialog) {
        const std::pair<const char*, const char*> fields[] = {
            {"RAHr", "3"}, {"RAMin", "32"}, {"RASec", "59.4"},
            {"DecDeg", "54"}, {"DecMin", "34"}, {"DecSec", "43"}};
        for (const auto& [name, text] : fields) dialog.findChild<QLineEdit*>(name)->setText(text);
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    // The same arithmetic the dialog applies to its fields: 3h 32m 59.4s and 54° 34' 43" as
    // decimal hours and degrees. The confirmation text is built with FormatDms in the same way.
    const long double ra = 3 + 32 / 60.0L + 59.4L / 3600, dec = 54 + 34 / 60.0L + 43 / 3600.0L;
    desktop.prompts.ExpectMessage(
        "Confirm Slew",
        "Slew Telescope to Target Coordinates?\r\n\r\nRA:  " + FormatDms(2, " Hr   ", " M   ", " S", ra) +
            "\r\nDec: " + FormatDms(1, " Deg   ", " '   ", " \"", dec),
        Answer::Yes, Buttons::YesNo, Icon::Question);
    window.Console().CoordBtn->click();
    ASSERT_TRUE(window.Drive().TargetSlewing());
    EXPECT_TRUE(window.TargetSlewTimerRunning());
    EXPECT_FALSE(window.Item("DateTime1")->isEnabled());
    EXPECT_FALSE(window.Console().NBtn->isEnabled());

    desktop.prompts.ExpectMessage("Slew Completed", "Telescope Has Reached the Target Coordinates",
                                  Answer::Ok, Buttons::Ok, Icon::Information);
    // Up to 2000 slew ticks, so a slew that never arrives cannot hang the test. Every 10th tick
    // also advances the clock 1 s, so the target moves on the sky while the telescope chases it.
    for (int tick = 0; tick < 2000 && window.Drive().TargetSlewing(); ++tick) {
        window.SlewTimer2Timer();
        if (tick % 10 == 0) {
            desktop.clock.AdvanceSeconds(1);
            window.ClockTimerTimer();
        }
    }
    desktop.prompts.VerifyDone();
    EXPECT_FALSE(window.TargetSlewTimerRunning());
    // On arrival the pointing equals the target exactly, not just approximately.
    EXPECT_EQ(window.Drive().TelescopeRA(), window.Drive().TargetRA());
    EXPECT_EQ(window.Drive().TelescopeDec(), window.Drive().TargetDec());
    EXPECT_TRUE(window.Item("DateTime1")->isEnabled());

    // The pulsar is in the beam for the receiver's search, and the sky map marks the pointing.
    ASSERT_TRUE(window.Catalogue() != nullptr && window.Catalogue()->Opened());
    // The second argument is the search radius passed to SearchBeam; B0329+54 must be found at the
    // new pointing.
    ASSERT_TRUE(window.Drive().SearchBeam(*window.Catalogue(), 2));
    EXPECT_EQ(window.Drive().BeamPulsar().B50Name.str(), "B0329+54");
    // The view button switches views: the first press shows the sky map, the second returns to the
    // telescope view.
    window.ViewBtnClick();
    EXPECT_EQ(window.Console().ViewLbl->text(), "Sky Map");
    ASSERT_NE(window.View().Map(), nullptr);
    EXPECT_TRUE(window.View().Map()->MarkerShown());
    window.ViewBtnClick();
    EXPECT_EQ(window.Console().ViewLbl->text(), "Telescope");
}

// New options accepted through Preferences show the new station on the running console at
// once, and the telescope slews at the new base rate without waiting for a change of rate.
TEST_F(ConsoleTest, PreferencesShowTheNewStationAndSlewRateAtOnce) {
    {
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        opts.Record().TestMode = 1;  // Preferences available without the password
        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    }
    TRadioLab window(desktop.platform);
    window.Run1Click();
    ASSERT_TRUE(window.OptionsAccess());
    // The options dialog is replaced by a lambda that edits the record and accepts it. Answering
    // No to saving shows that the new values take effect without being written to the file.
    window.runOptionsDialog = [](OptsObj& options) {
        OptionsRecord& r = options.Record();
        r.StationName = "Hilltop Array";
        r.Longitude = DegToRad(10.5L);
        r.Latitude = DegToRad(-33.25L);
        r.BaseSlewRate = 20;
        return true;
    };
    desktop.prompts.ExpectMessage("Save Option Changes?",
                                  "Save Updated Parameters in " + userDir.path().toStdString() +
                                      "/PLSROPTS.INI?",
                                  Answer::No);
    window.Item("OptionsandParameters1")->trigger();
    desktop.prompts.VerifyDone();
    EXPECT_EQ(window.Console().StatnTxt->text(), "Hilltop Array");
    // Longitude 10.5° is shown as 10°30'00" E, and latitude -33.25° as 33°15'00" S: the sign
    // becomes the hemisphere letter.
    EXPECT_EQ(window.Console().LngTxt->text(), QString::fromLatin1("  10\xB0""30'00\" E"));
    EXPECT_EQ(window.Console().LatTxt->text(), QString::fromLatin1("  33\xB0""15'00\" S"));
    EXPECT_EQ(window.Console().RateLbl->text(), "10");
    EXPECT_EQ(window.Drive().SlewRate(), 200);  // 10 x 20 arcseconds a tick

    const long double dec = window.Drive().TelescopeDec();
    window.Drive().PressDirection(SlewDirection::South);
    window.SlewTimerTimer();
    // One slew tick south at the new rate lowers the declination by 200 arcseconds, which is
    // 200/3600 degrees.
    EXPECT_NEAR(static_cast<double>(dec - window.Drive().TelescopeDec()), 200.0 / 3600, 1e-12);
}

TEST_F(ConsoleTest, ReceiverOpensOnThePulsarInTheBeamAndHandsTheMenusBack) {
    {
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        opts.Record().TestMode = 1;  // slews arrive at once
        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    }
    TRadioLab window(desktop.platform);
    // A fake audio device stands in for a real one when the receiver opens.
    window.makeAudioDevice = [] { return std::make_unique<FakeAudioDevice>(); };
    window.Run1Click();
    const long double ra = 3 + 32 / 60.0L + 59.4L / 3600, dec = 54 + 34 / 60.0L + 43 / 3600.0L;
    window.Drive().SetTargetRA(ra);
    window.Drive().SetTargetDec(dec);
    desktop.prompts.ExpectMessage(
        "Confirm Slew",
        "Slew Telescope to Target Coordinates?\r\n\r\nRA:  " + FormatDms(2, " Hr   ", " M   ", " S", ra) +
            "\r\nDec: " + FormatDms(1, " Deg   ", " '   ", " \"", dec),
        Answer::Yes);
    // In test mode the slew ends within this call, so the declination must already equal the
    // target on the next line.
    window.Drive().StartTargetSlew();
    ASSERT_EQ(window.Drive().TelescopeDec(), dec);

    window.Console().Rcvr1Btn->click();
    TRcvr_Form1* master = window.MasterReceiver();
    ASSERT_NE(master, nullptr);
    EXPECT_TRUE(master->isVisible());
    EXPECT_EQ(window.Drive().BeamPulsar().B50Name.str(), "B0329+54");
    // The date/time menu is disabled while a receiver is open, and the hot-list Add item is
    // enabled.
    EXPECT_FALSE(window.Item("DateTime1")->isEnabled());
    EXPECT_TRUE(window.Item("PListAdd")->isEnabled());
    // The clock tick keeps handing the beam over while the receiver is open.
    desktop.clock.AdvanceSeconds(1);
    window.ClockTimerTimer();
    EXPECT_EQ(window.Drive().BeamPulsar().B50Name.str(), "B0329+54");
    EXPECT_LT(window.Drive().BeamDistance(), 0.01L);
    // A second press opens no second master.
    window.Console().Rcvr1Btn->click();
    EXPECT_EQ(window.MasterReceiver(), master);

    master->close();
    // Closing the master clears the window's pointer to it and enables the date/time menu again.
    EXPECT_EQ(window.MasterReceiver(), nullptr);
    EXPECT_TRUE(window.Item("DateTime1")->isEnabled());
}

// While the receiver is open, "Receiver" brings it back (also from a minimised window), searches
// the beam within 2 degrees, and offers the pointing for the hot list again; a target slew takes
// that offer away only while the telescope moves.
TEST_F(ConsoleTest, ReceiverButtonBringsBackTheOpenReceiver) {
    TRadioLab window(desktop.platform);
    window.makeAudioDevice = [] { return std::make_unique<FakeAudioDevice>(); };
    window.Run1Click();
    window.Console().Rcvr1Btn->click();
    TRcvr_Form1* master = window.MasterReceiver();
    ASSERT_NE(master, nullptr);
    // Without test mode the slew takes timer ticks. At the zenith the beam holds no pulsar.
    EXPECT_TRUE(window.Drive().BeamPulsar().IsNone());  // nothing at the zenith
    EXPECT_TRUE(window.Item("PListAdd")->isEnabled());
    master->showMinimized();
    ASSERT_TRUE(master->isMinimized());

    const long double ra = 3 + 32 / 60.0L + 59.4L / 3600, dec = 54 + 34 / 60.0L + 43 / 3600.0L;
    window.Drive().SetTargetRA(ra);
    window.Drive().SetTargetDec(dec);
    desktop.prompts.ExpectMessage(
        "Confirm Slew",
        "Slew Telescope to Target Coordinates?\r\n\r\nRA:  " +
            FormatDms(2, " Hr   ", " M   ", " S", ra) + "\r\nDec: " +
            FormatDms(1, " Deg   ", " '   ", " \"", dec),
        Answer::Yes);
    window.Drive().StartTargetSlew();
    // A running target slew disables Add; arrival enables it again.
    EXPECT_FALSE(window.Item("PListAdd")->isEnabled());
    desktop.prompts.ExpectMessage("Slew Completed", "Telescope Has Reached the Target Coordinates",
                                  Answer::Ok);
    // No clock tick: the beam is searched again by the button alone.
    for (int tick = 0; tick < 2000 && window.Drive().TargetSlewing(); ++tick) {
        window.SlewTimer2Timer();
    }
    desktop.prompts.VerifyDone();
    EXPECT_TRUE(window.Item("PListAdd")->isEnabled());

    // The pointing goes into the hot list, which takes the offer away until the receiver is
    // called up again.
    desktop.dialogs.Expect("Add Object to Hot List", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("IDEd")->setText("B0329+54");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    window.PListAddClick();
    desktop.dialogs.VerifyDone();
    // Adding the pointing to the hot list disables Add until the receiver button is pressed again.
    EXPECT_FALSE(window.Item("PListAdd")->isEnabled());

    window.Console().Rcvr1Btn->click();
    EXPECT_EQ(window.MasterReceiver(), master);
    // The press restores the minimised master instead of opening a second one, and searches the
    // beam, so Add is enabled again.
    EXPECT_FALSE(master->isMinimized());
    EXPECT_TRUE(master->isVisible());
    EXPECT_EQ(window.Drive().BeamPulsar().B50Name.str(), "B0329+54");
    EXPECT_TRUE(window.Item("PListAdd")->isEnabled());
    EXPECT_FALSE(window.Item("DateTime1")->isEnabled());
    master->close();
}

TEST_F(ConsoleTest, HotListSlewsToTheChosenEntry) {
    {
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        opts.Record().TestMode = 1;  // slews arrive at once
        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    }
    TRadioLab window(desktop.platform);
    window.Run1Click();
    desktop.dialogs.Expect("Select Object for Slew", [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("HotList1");
        // The catalogue's hot list is expected to hold more than ten entries, with B0329+54 first.
        ASSERT_GT(list->count(), 10);
        list->setCurrentRow(0);
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    // The coordinates stored for the first entry differ from the ones typed in the earlier slew
    // test: 59.37 s and 43.6".
    const long double ra = 3 + 32 / 60.0L + 59.37L / 3600, dec = 54 + 34 / 60.0L + 43.6L / 3600;
    desktop.prompts.ExpectMessage(
        "Confirm Slew",
        "Slew Telescope to Target Coordinates?\r\n\r\nRA:  " + FormatDms(2, " Hr   ", " M   ", " S", ra) +
            "\r\nDec: " + FormatDms(1, " Deg   ", " '   ", " \"", dec),
        Answer::Yes);
    window.PListSelectClick();
    EXPECT_NEAR(static_cast<double>(window.Drive().TelescopeRA()), static_cast<double>(ra), 1e-9);
    EXPECT_NEAR(static_cast<double>(window.Drive().TelescopeDec()), static_cast<double>(dec), 1e-9);
    // Choosing a slew target leaves Save disabled.
    EXPECT_FALSE(window.Item("PListSave")->isEnabled());
}

TEST_F(ConsoleTest, HelpTopicsOpenTheChosenTopic) {
    TRadioLab window(desktop.platform);
    desktop.dialogs.Expect("Select Help Topic", [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("TopicListBox");
        const auto found = list->findItems("The Pulsar Exercise", Qt::MatchContains);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        // The click handler is called directly through a cast to the dialog's class, standing in
        // for a press of the read button.
        static_cast<THelpLstDlg&>(dialog).ReadTopicClick();
    });
    window.Topics1Click();
    EXPECT_TRUE(window.HelpWindow().isVisible());
    EXPECT_EQ(window.HelpWindow().windowTitle(), "Help - The Pulsar Exercise");
    window.HelpWindow().hide();
}

// Help > On Help opens the help window with the main topic list, before and after the options
// dialog: a related topic is followed (Enter as a double-click), Back returns to the first topic
// read, and the topic list is at hand.
TEST_F(ConsoleTest, OnHelpHasTheMainTopicListForLinksAndBack) {
    {
        OptsObj opts(desktop.platform);
        opts.Load("PLSROPTS.INI", "1.013");
        opts.Record().TestMode = 1;  // Preferences at hand
        ASSERT_TRUE(opts.SaveTo(opts.Record().UserFolder));
    }
    TRadioLab window(desktop.platform);
    THelpWin& help = window.HelpWindow();
    auto* box = help.findChild<QListWidget*>("HelpListBox");
    const auto caption = [&help] { return help.windowTitle().toStdString(); };
    const auto pressEnterOn = [&](const std::string& title) {
        const std::vector<std::string> lines = help.Lines();
        // A topic line in the help list is the title with five spaces before it and two after.
        const auto at = std::find(lines.begin(), lines.end(), "     " + title + "  ");
        ASSERT_NE(at, lines.end()) << title;
        box->setCurrentRow(static_cast<int>(at - lines.begin()));
        // A Return key on the selected line counts as a double-click and follows the link.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
    };
    const struct {
        const char* when;
        bool afterOptions;
        const char* link;
    } cases[] = {
        {"at start", false, "Following Links and Going Back"},
        {"after the options dialog", true, "Using the Topic List"},
    };
    // Both cases run on the same window in turn, so the second also checks that On Help starts
    // over after the first topic was closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        if (c.afterOptions) {
            window.Run1Click();
            window.runOptionsDialog = [](OptsObj&) { return true; };
            desktop.prompts.ExpectMessage(
                "Save Option Changes?",
                "Save Updated Parameters in " + userDir.path().toStdString() + "/PLSROPTS.INI?",
                Answer::No);
            window.Item("OptionsandParameters1")->trigger();
            desktop.prompts.VerifyDone();
        }
        window.Item("OnHelp1")->trigger();
        EXPECT_EQ(caption(), "Help - On Help");
        EXPECT_TRUE(help.TopicsEnabled());
        EXPECT_FALSE(help.BackEnabled());
        pressEnterOn(c.link);
        EXPECT_EQ(caption(), std::string("Help - ") + c.link);
        EXPECT_TRUE(help.TopicsEnabled());
        ASSERT_TRUE(help.BackEnabled());
        help.BackClick();
        EXPECT_EQ(caption(), "Help - On Help");
        EXPECT_FALSE(help.BackEnabled());
        help.CloseTopicClick();
    }
}

TEST_F(ConsoleTest, DateTimeDialogMovesTheSkyAndKeepsTheHourAngle) {
    TRadioLab window(desktop.platform);
    window.Run1Click();
    const long double ha = window.Drive().HourAngle();
    desktop.dialogs.Expect("Set Date/Time", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("TimeEd")->setText("03:00:00");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    window.DateTime1Click();
    // The local time field pads a one-digit hour with a space.
    EXPECT_EQ(window.Console().LTTxt->text(), " 3:00:00");
    EXPECT_NEAR(static_cast<double>(window.Drive().HourAngle()), static_cast<double>(ha), 1e-6);
    // Going from 21:00 to 03:00 moves the clock back 18 hours, which is -0.75 of a day. The
    // telescope follows the sky, so its hour angle is unchanged.
    EXPECT_NEAR(static_cast<double>(window.Drive().ClockOffset()), -0.75, 1e-6);
}

// On the screen the program opens on, every window fits, the receiver stack leaves the console's
// menu bar in reach, and so does the analysis window.
TEST_F(ConsoleTest, WindowsOpenOnTheScreenAndLeaveTheConsoleMenuInReach) {
    TRadioLab window(desktop.platform);
    window.makeAudioDevice = [] { return std::make_unique<FakeAudioDevice>(); };
    window.show();
    window.Run1Click();
    window.Console().Rcvr1Btn->click();
    TRcvr_Form1* master = window.MasterReceiver();
    ASSERT_NE(master, nullptr);
    master->SlaveBtnClick();
    // Two presses of the slave button open two more receivers, three in total, and the analysis
    // window opens with them.
    master->SlaveBtnClick();
    ASSERT_NE(window.Analysis(), nullptr);

    const QRect area = window.screen()->availableGeometry();
    // The menu bar's rectangle in screen coordinates, compared with frame rectangles, which are
    // already in screen coordinates.
    const QRect menu(window.menuBar()->mapToGlobal(QPoint(0, 0)), window.menuBar()->size());
    const QRect console = window.frameGeometry();
    EXPECT_TRUE(area.contains(console));
    std::vector<QWidget*> receivers;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<TRcvr_Form1*>(top) != nullptr && top->isVisible()) {
            receivers.push_back(top);
        }
    }
    ASSERT_EQ(receivers.size(), 3u);
    for (const QWidget* receiver : receivers) {
        SCOPED_TRACE(receiver->windowTitle().toStdString());
        EXPECT_TRUE(area.contains(receiver->frameGeometry()));
        EXPECT_FALSE(receiver->frameGeometry().intersects(menu));
    }
    // The analysis window's frame rectangle, rebuilt from its position and its frame size.
    const QRect analysis(window.Analysis()->pos(), window.Analysis()->frameGeometry().size());
    EXPECT_TRUE(area.contains(analysis));
    EXPECT_FALSE(analysis.intersects(menu));
    master->close();
}

}  // namespace
}  // namespace lab
