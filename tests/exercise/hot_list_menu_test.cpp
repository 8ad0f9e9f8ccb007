// The "Hot List" menu of the running console: adding the target in the beam as the options ask
// (its catalogue position or the telescope's, its B1950 or J2000 name or none), saving the
// changed list, and the question at quitting while the list is changed and not saved.

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include "foundation/sexagesimal.h"
#include "lab_desk.h"

namespace lab {
namespace {

using testing::CrLfLines;
using testing::ReadText;

constexpr char kComment[] = "Added at the console";

class HotListMenuTest : public testing::LabDesk {
protected:
    // Demonstration mode with instant slews, and the hot-list options of the test.
    template <typename F>
    void SaveOptions(F change) {
        SaveDemoOptions([&change](OptionsRecord& r) {
            r.TestMode = 1;
            change(r);
        });
    }

    // Run, the drive on, the telescope half a degree south of B0329+54 (3 h 33 m, +54 deg), and
    // the receiver opened there, which puts the pulsar in the beam and offers it for the list.
    std::unique_ptr<TRadioLab> PointNearB0329() {
        auto window = Start();
        window->Item("Run1")->trigger();
        window->Console().DriveBtn->click();
        const long double ra = 3 + 33 / 60.0L, dec = 54;
        window->Drive().SetTargetRA(ra);
        window->Drive().SetTargetDec(dec);
        desktop.prompts.ExpectMessage("Confirm Slew",
                                      "Slew Telescope to Target Coordinates?\r\n\r\nRA:  " +
                                          FormatDms(2, " Hr   ", " M   ", " S", ra) + "\r\nDec: " +
                                          FormatDms(1, " Deg   ", " '   ", " \"", dec),
                                      Answer::Yes);
        window->Drive().StartTargetSlew();
        window->Console().Rcvr1Btn->click();
        EXPECT_NE(window->MasterReceiver(), nullptr);
        EXPECT_EQ(window->Drive().BeamPulsar().B50Name.str(), "B0329+54");
        EXPECT_TRUE(window->Item("HotLst1")->isEnabled());
        EXPECT_TRUE(window->Item("PListAdd")->isEnabled());
        return window;
    }

    // "Add Current Item to List...": the dialog's fields as the console filled them, in the
    // order name, hours, minutes, seconds, degrees, minutes, seconds; OK with a comment.
    std::vector<std::string> AddCurrentItem(TRadioLab& window) {
        std::vector<std::string> shown;
        desktop.dialogs.Expect("Add Object to Hot List", [&shown](QDialog& dialog) {
            for (const char* name : {"IDEd", "RAHrsEd", "RAMinEd", "RASecEd", "DecDegEd",
                                     "DecMinEd", "DecSecEd", "CmntEd1"}) {
                shown.push_back(dialog.findChild<QLineEdit*>(name)->text().toStdString());
            }
            dialog.findChild<QLineEdit*>("CmntEd1")->setText(kComment);
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
        window.Item("PListAdd")->trigger();
        desktop.dialogs.VerifyDone();
        return shown;
    }

    // The line of the list that carries the comment given at the console.
    static std::string AddedLine(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (line.find(kComment) != std::string::npos) return line;
        }
        return "(no line added)";
    }

    void ExpectHotListQuestion(Answer answer) {
        desktop.prompts.ExpectMessage(
            "Hot List Updated!",
            "You Have Not Saved the Updated Hot List!\r\n\r\nDo You Still Want to Quit?", answer,
            Buttons::YesNo);
    }
    void ExpectReminder(Answer answer) {
        desktop.prompts.ExpectMessage(
            "** Exercise Finished? **",
            ReadText(Program("REMINDER.PLS")) +
                "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.",
            answer, Buttons::OkCancel);
    }
};

TEST_F(HotListMenuTest, AddTakesThePositionAndTheNameTheOptionsAskFor) {
    struct Case {
        std::uint8_t exactPosition, idMode;
        std::vector<std::string> shown;  // the dialog's fields, comment empty
        std::string line;                // the line added to the list
    };
    // B0329+54 stands at 3 h 32 m 59.37 s, +54 deg 34' 43.6"; the telescope at 3 h 33 m, +54 deg.
    const Case cases[] = {
        {0,
         0,
         {"", "3", "33", "0.00", "54", "0", "0.0", ""},
         "''   3 33 00.00   54 00 00.0 'Added at the console'"},
        {1,
         1,
         {"B0329+54", "3", "32", "59.37", "54", "34", "43.6", ""},
         "'B0329+54'   3 32 59.37   54 34 43.6 'Added at the console'"},
        {0,
         2,
         {"J0332+5434", "3", "33", "0.00", "54", "0", "0.0", ""},
         "'J0332+5434'   3 33 00.00   54 00 00.0 'Added at the console'"},
        {1,
         0,
         {"", "3", "32", "59.37", "54", "34", "43.6", ""},
         "''   3 32 59.37   54 34 43.6 'Added at the console'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ExactHotListPos " << int(c.exactPosition)
                                          << ", PulsarIdMode " << int(c.idMode));
        SaveOptions([&c](OptionsRecord& r) {
            r.ExactHotListPos = c.exactPosition;
            r.PulsarIdMode = c.idMode;
            r.WriteHotList = 1;
        });
        auto window = PointNearB0329();
        const std::size_t before = window->HotList().Lines().size();
        EXPECT_EQ(AddCurrentItem(*window), c.shown);
        EXPECT_EQ(window->HotList().Lines().size(), before + 1);
        EXPECT_EQ(AddedLine(window->HotList().Lines()), c.line);
        EXPECT_TRUE(window->Item("PListSave")->isEnabled());
        EXPECT_FALSE(window->Item("PListAdd")->isEnabled());

        window->MasterReceiver()->close();
        ExpectHotListQuestion(Answer::Yes);
        ExpectReminder(Answer::Ok);
        EXPECT_TRUE(window->close());
        desktop.prompts.VerifyDone();
    }
}

// After the receiver is closed and the telescope driven away by hand, the entry offered is the
// new pointing with the pulsar (if any) in the beam there, never the pulsar left behind.
TEST_F(HotListMenuTest, AddOffersWhatIsInTheBeamAfterTheTelescopeWasMovedByHand) {
    SaveOptions([](OptionsRecord& r) {
        r.ExactHotListPos = 1;
        r.PulsarIdMode = 1;
    });
    auto window = PointNearB0329();
    window->MasterReceiver()->close();
    window->Console().RateUp->click();  // "100": 5000 arcseconds a tick
    QPushButton* east = window->Console().EBtn;
    MouseAt(east, QEvent::MouseButtonPress, Qt::LeftButton, east->rect().center());
    for (int tick = 0; tick < 11; ++tick) window->SlewTimerTimer();
    MouseAt(east, QEvent::MouseButtonRelease, Qt::LeftButton, east->rect().center());
    const TelescopeDrive& drive = window->Drive();
    ASSERT_GT(drive.TelescopeRA(), 4.5L);  // an hour east, almost 9 degrees from the pulsar
    ASSERT_EQ(window->Catalogue()->FindNearest(2, drive.TelescopeDec(), drive.TelescopeRA()),
              nullptr);
    ASSERT_TRUE(window->Item("PListAdd")->isEnabled());

    const std::vector<std::string> shown = AddCurrentItem(*window);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0], "");
    ObjctDat here;  // the position shown, read back as the list reads it
    here.FromLine("'' " + shown[1] + " " + shown[2] + " " + shown[3] + " " + shown[4] + " " +
                  shown[5] + " " + shown[6] + " ''");
    EXPECT_NEAR(static_cast<double>(here.RA), static_cast<double>(drive.TelescopeRA()), 1e-5);
    EXPECT_NEAR(static_cast<double>(here.Dec), static_cast<double>(drive.TelescopeDec()), 1e-4);
}

// An entry deleted in "Select Object for Slew" and the dialog cancelled: the list is changed all
// the same, can be saved, and is asked about at quitting.
TEST_F(HotListMenuTest, DeletingAnEntryIsAChangeToSave) {
    SaveOptions([](OptionsRecord& r) { r.WriteHotList = 1; });
    auto window = Start();
    window->Item("Run1")->trigger();
    window->Console().DriveBtn->click();
    const std::size_t before = window->HotList().Lines().size();
    desktop.prompts.ExpectMessage("Delete Entry", "Delete Highlighted Entry from Hot List?",
                                  Answer::Yes, Buttons::YesNo);
    desktop.dialogs.Expect("Select Object for Slew", [](QDialog& dialog) {
        dialog.findChild<QPushButton*>("DelBtn")->click();
        dialog.findChild<QPushButton*>("CancelBtn")->click();
    });
    window->Item("PListSelect")->trigger();
    desktop.prompts.VerifyDone();
    EXPECT_EQ(window->HotList().Lines().size(), before - 1);
    EXPECT_TRUE(window->Item("PListSave")->isEnabled());
    EXPECT_FALSE(window->Drive().TargetSlewing());

    ExpectHotListQuestion(Answer::No);
    EXPECT_FALSE(window->close());
    desktop.prompts.VerifyDone();
    ExpectHotListQuestion(Answer::Yes);
    ExpectReminder(Answer::Ok);
    EXPECT_TRUE(window->close());
}

// A changed list is asked about at every attempt to quit until it is saved, also after the
// students said they would quit anyway and then went back to the exercise.
TEST_F(HotListMenuTest, QuittingAsksAboutTheChangedListUntilItIsSaved) {
    SaveOptions([](OptionsRecord& r) { r.WriteHotList = 1; });
    auto window = PointNearB0329();
    AddCurrentItem(*window);
    window->MasterReceiver()->close();

    ExpectHotListQuestion(Answer::No);
    EXPECT_FALSE(window->close());
    desktop.prompts.VerifyDone();
    EXPECT_EQ(desktop.prompts.Beeps(), 1);

    ExpectHotListQuestion(Answer::Yes);
    ExpectReminder(Answer::Cancel);
    EXPECT_FALSE(window->close());
    desktop.prompts.VerifyDone();
    EXPECT_TRUE(window->Item("PListSave")->isEnabled());

    ExpectHotListQuestion(Answer::No);
    EXPECT_FALSE(window->close());
    desktop.prompts.VerifyDone();

    // Saved into the group's folder under another name: the file holds the shipped list and
    // the new line, sorted, and quitting no longer asks about the list.
    const std::string target = User("Users/DEMO/OURLIST.LST");
    desktop.prompts
        .ExpectMessage("Save Hot List", "Save Updated Hot List in " + Program("HOTPLSRS.LST") + "?",
                       Answer::No, Buttons::YesNoCancel)
        .ExpectSaveFile("Save Hot List to ...", target)
        .ExpectMessage("Hot List Saved", "Current List Saved to " + target, Answer::Ok);
    window->Item("PListSave")->trigger();
    desktop.prompts.VerifyDone();
    EXPECT_FALSE(window->Item("PListSave")->isEnabled());
    std::vector<std::string> saved = CrLfLines(ReadText(target));
    ASSERT_EQ(saved.back(), "");  // every line ends in CR LF
    saved.pop_back();
    EXPECT_EQ(saved, window->HotList().Lines());
    std::vector<std::string> shipped = CrLfLines(ReadText(Program("HOTPLSRS.LST")));
    shipped.pop_back();
    EXPECT_EQ(saved.size(), shipped.size() + 1);
    EXPECT_EQ(AddedLine(saved), "'B0329+54'   3 33 00.00   54 00 00.0 'Added at the console'");

    ExpectReminder(Answer::Ok);
    EXPECT_TRUE(window->close());
}

// Without WriteHotList the list cannot be saved: the menu has no save entry and quitting does
// not ask about the changed list, which is lost as the students were told.
TEST_F(HotListMenuTest, WriteHotListDecidesWhetherTheListCanBeSaved) {
    for (const std::uint8_t writeHotList : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "WriteHotList " << int(writeHotList));
        SaveOptions([writeHotList](OptionsRecord& r) { r.WriteHotList = writeHotList; });
        auto window = PointNearB0329();
        const int beeps = desktop.prompts.Beeps();
        EXPECT_EQ(window->Item("N7")->isVisible(), writeHotList != 0);
        EXPECT_EQ(window->Item("PListSave")->isVisible(), writeHotList != 0);
        AddCurrentItem(*window);
        window->MasterReceiver()->close();
        if (writeHotList != 0) ExpectHotListQuestion(Answer::Yes);
        ExpectReminder(Answer::Ok);
        EXPECT_TRUE(window->close());
        desktop.prompts.VerifyDone();
        EXPECT_EQ(desktop.prompts.Beeps() - beeps, writeHotList != 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace lab
