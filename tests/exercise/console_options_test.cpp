// Options that change what the running console does, from the options file at the start and
// from File > Preferences during the session: the pulsars on the sky map, the observatory's
// time zone, the table of pulsar data and the saving of the hot list.

#include <QAction>
#include <QLabel>

#include "foundation/sexagesimal.h"
#include "foundation/station_time.h"
#include "lab_desk.h"
#include "telescope/aitoff_projection.h"

namespace lab {
namespace {

using testing::ReadText;

int CountPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
    }
    return count;
}

class ConsoleOptionsTest : public testing::LabDesk {
protected:
    // Demonstration mode and the options of the test.
    template <typename F>
    void SaveOptions(F change) {
        SaveDemoOptions(change);
    }

    // File > Preferences > Options and Parameters...: the instructor changes the options and
    // keeps the change for this session only.
    template <typename F>
    void ChangeOptions(TRadioLab& window, F change) {
        window.runOptionsDialog = [change](OptsObj& opts) {
            change(opts.Record());
            return true;
        };
        desktop.prompts.ExpectMessage("Save Option Changes?",
                                      "Save Updated Parameters in " + User("PLSROPTS.INI") + "?",
                                      Answer::No);
        ASSERT_TRUE(window.Item("Preferences1")->isEnabled());
        window.Item("OptionsandParameters1")->trigger();
        desktop.prompts.VerifyDone();
    }

    void Quit(TRadioLab& window) {
        desktop.prompts.ExpectMessage(
            "** Exercise Finished? **",
            ReadText(Program("REMINDER.PLS")) +
                "\r\nSelect \"OK\" to Quit Exercise, \"Cancel\" to Continue.",
            Answer::Ok);
        if (window.UpdatesPending()) {  // options changed for this session only
            desktop.prompts.ExpectMessage(
                "Save Option Changes?", "Save Updated Parameters in " + User("PLSROPTS.INI") + "?",
                Answer::No);
        }
        EXPECT_TRUE(window.close());
        desktop.prompts.VerifyDone();
    }
};

TEST_F(ConsoleOptionsTest, PlotPulsarsDotsTheCatalogueOnTheSkyMap) {
    for (const std::uint8_t plot : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "PlotPulsars " << int(plot));
        SaveOptions([plot](OptionsRecord& r) {
            r.PlotPulsars = plot;
            r.TestMode = 1;  // Preferences at hand
        });
        auto window = Start();
        window->Item("Run1")->trigger();
        window->Console().ViewBtn->click();
        ASSERT_EQ(window->Console().ViewLbl->text(), "Sky Map");
        const QImage before = window->View().PanelImage().copy();
        if (plot != 0) {
            EXPECT_GT(CountPixels(before, MapCyan), 1000);
        } else {
            EXPECT_EQ(CountPixels(before, MapCyan), 0);
        }

        // Six hours later the sky has turned: the map is drawn anew, with the dots where the
        // pulsars now stand.
        desktop.dialogs.Expect("Set Date/Time", [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("TimeEd")->setText("18:00:00");
            dialog.findChild<QPushButton*>("OKBtn")->click();
        });
        window->Item("DateTime1")->trigger();
        const QImage later = window->View().PanelImage();
        EXPECT_NE(later, before);
        if (plot != 0) {
            EXPECT_GT(CountPixels(later, MapCyan), 1000);
        } else {
            EXPECT_EQ(CountPixels(later, MapCyan), 0);
        }

        // Switched the other way in Preferences: the dots come or go. The console comes back
        // from Preferences on the telescope picture, as after the login.
        ChangeOptions(*window, [plot](OptionsRecord& r) { r.PlotPulsars = plot != 0 ? 0 : 1; });
        EXPECT_EQ(window->Console().ViewLbl->text(), "Telescope");
        window->Console().ViewBtn->click();
        ASSERT_EQ(window->Console().ViewLbl->text(), "Sky Map");
        if (plot != 0) {
            EXPECT_EQ(CountPixels(window->View().PanelImage(), MapCyan), 0);
        } else {
            EXPECT_GT(CountPixels(window->View().PanelImage(), MapCyan), 1000);
        }
        Quit(*window);
    }
}

// The digits a time display shows for `hours`, drawn with the console's own digit pictures.
QImage TimeDisplay(const TRadioLab& window, long double hours) {
    DigitPictures digits;
    for (int i = 0; i < 14; ++i) digits[static_cast<std::size_t>(i)] = window.DigitPicture(i);
    SegmentDisplay display(142, digits, nullptr);
    DigitCache cache;
    display.DrawTimeDigits(false, cache, hours);
    return display.Image().copy();
}

// 21:00 at the observatory: universal time, the Julian Date and the sidereal time all follow the
// zone the options give, east or west of Greenwich, in whole or half hours.
TEST_F(ConsoleOptionsTest, UtMinusLocalSetsUniversalTimeJulianDateAndSiderealTime) {
    desktop.clock.Set(46003.875);  // 12 December 2025, 21:00 local
    struct Case {
        float utMinusLocal;
        long double utHours;
        const char* julianDate;
    };
    const Case cases[] = {
        {5.0f, 2.0L, "2461022.583333"},    // the default: Eastern Standard Time
        {8.0f, 5.0L, "2461022.708333"},    // Pacific
        {-5.5f, 15.5L, "2461022.145833"},  // India
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "UtMinusLocal " << c.utMinusLocal);
        SaveOptions([&c](OptionsRecord& r) { r.UtMinusLocal = c.utMinusLocal; });
        auto window = Start();
        window->Item("Run1")->trigger();
        const ConsolePanel& console = window->Console();
        EXPECT_EQ(console.LTTxt->text(), "21:00:00");
        EXPECT_EQ(console.JDTxt->text(), c.julianDate);
        EXPECT_EQ(console.UTImage->Image(), TimeDisplay(*window, c.utHours));
        EXPECT_NE(console.UTImage->Image(), TimeDisplay(*window, 21));
        const long double lst =
            LocalSiderealTimeAt(JulianDate(window->Time()), window->OptionsCopy().Longitude);
        EXPECT_NEAR(static_cast<double>(window->Drive().Lst()), static_cast<double>(lst), 1e-9);
        EXPECT_EQ(console.LSTImage->Image(), TimeDisplay(*window, lst));
        // The telescope starts at the zenith, on the meridian of that sidereal time.
        EXPECT_NEAR(static_cast<double>(window->Drive().TelescopeRA()), static_cast<double>(lst),
                    1e-9);
        Quit(*window);
    }
}

TEST_F(ConsoleOptionsTest, AZoneChangedInPreferencesShowsAtTheNextTick) {
    desktop.clock.Set(46003.875);
    SaveOptions([](OptionsRecord& r) { r.TestMode = 1; });
    auto window = Start();
    window->Item("Run1")->trigger();
    ASSERT_EQ(window->Console().JDTxt->text(), "2461022.583333");
    ChangeOptions(*window, [](OptionsRecord& r) { r.UtMinusLocal = 8; });
    desktop.clock.AdvanceSeconds(1);
    window->ClockTimerTimer();
    EXPECT_EQ(window->Console().LTTxt->text(), "21:00:01");
    EXPECT_EQ(window->Console().JDTxt->text(), "2461022.708345");
    EXPECT_EQ(window->Console().UTImage->Image(), TimeDisplay(*window, 5 + 1 / 3600.0L));
    Quit(*window);
}

// With AccessPulsarList the File menu offers "Pulsar List...": shown once the group is known,
// usable from Run on while no receiver is open, and opening on the pulsar in the beam.
TEST_F(ConsoleOptionsTest, AccessPulsarListOffersTheTableOfPulsarData) {
    for (const std::uint8_t access : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "AccessPulsarList " << int(access));
        SaveOptions([access](OptionsRecord& r) { r.AccessPulsarList = access; });
        auto window = Start();
        QAction* item = window->Item("PulsarList1");
        EXPECT_FALSE(item->isVisible());

        window->Item("DataAnalysis1")->trigger();  // the demonstration group is set up
        window->Analysis()->hide();
        EXPECT_EQ(item->isVisible(), access != 0);
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(window->Item("N6")->isVisible(), access != 0);

        window->Item("Run1")->trigger();
        EXPECT_EQ(item->isVisible(), access != 0);
        EXPECT_EQ(item->isEnabled(), access != 0);

        // To B0329+54 with the clock drive on.
        window->Console().DriveBtn->click();
        const long double ra = 3 + 33 / 60.0L, dec = 54;
        window->Drive().SetTargetRA(ra);
        window->Drive().SetTargetDec(dec);
        desktop.prompts
            .ExpectMessage("Confirm Slew",
                           "Slew Telescope to Target Coordinates?\r\n\r\nRA:  " +
                               FormatDms(2, " Hr   ", " M   ", " S", ra) +
                               "\r\nDec: " + FormatDms(1, " Deg   ", " '   ", " \"", dec),
                           Answer::Yes)
            .ExpectMessage("Slew Completed", "Telescope Has Reached the Target Coordinates",
                           Answer::Ok);
        window->Drive().StartTargetSlew();
        for (int tick = 0; tick < 1000 && window->Drive().TargetSlewing(); ++tick) {
            window->SlewTimer2Timer();
        }
        desktop.prompts.VerifyDone();

        item->trigger();
        if (access == 0) {
            EXPECT_EQ(window->PulsarData(), nullptr);
            Quit(*window);
            continue;
        }
        TPlsrDataForm1* table = window->PulsarData();
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->isVisible());
        EXPECT_EQ(table->windowTitle(), "Pulsar Parameters");
        EXPECT_EQ(table->findChild<QLineEdit*>("B50Ed")->text(), "B0329+54");
        EXPECT_EQ(table->findChild<QLineEdit*>("J00Ed")->text(), "J0332+5434");
        table->Exit1Click();

        // Not while a receiver is open.
        window->Console().Rcvr1Btn->click();
        ASSERT_NE(window->MasterReceiver(), nullptr);
        EXPECT_FALSE(item->isEnabled());
        window->MasterReceiver()->close();
        EXPECT_TRUE(item->isEnabled());
        Quit(*window);
    }
}

// The instructor opens or closes the table of pulsar data during the session: the menu entry
// follows at once, usable on the running console, and again after a receiver was open.
TEST_F(ConsoleOptionsTest, AccessPulsarListChangedInPreferencesTakesEffectAtOnce) {
    for (const std::uint8_t access : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "AccessPulsarList " << int(access) << " at the start");
        SaveOptions([access](OptionsRecord& r) {
            r.AccessPulsarList = access;
            r.TestMode = 1;  // Preferences at hand
        });
        auto window = Start();
        window->Item("Run1")->trigger();
        QAction* item = window->Item("PulsarList1");
        ASSERT_EQ(item->isEnabled(), access != 0);
        const bool changed = access == 0;
        ChangeOptions(*window, [changed](OptionsRecord& r) { r.AccessPulsarList = changed; });
        EXPECT_EQ(item->isVisible(), changed);
        EXPECT_EQ(item->isEnabled(), changed);
        window->Console().Rcvr1Btn->click();
        ASSERT_NE(window->MasterReceiver(), nullptr);
        EXPECT_FALSE(item->isEnabled());
        window->MasterReceiver()->close();
        EXPECT_EQ(item->isVisible(), changed);
        EXPECT_EQ(item->isEnabled(), changed);
        item->trigger();
        EXPECT_EQ(window->PulsarData() != nullptr, changed);
        if (window->PulsarData() != nullptr) window->PulsarData()->Exit1Click();
        Quit(*window);
    }
}

TEST_F(ConsoleOptionsTest, WriteHotListChangedInPreferencesShowsOrHidesTheSaveEntry) {
    for (const std::uint8_t write : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "WriteHotList " << int(write) << " at the start");
        SaveOptions([write](OptionsRecord& r) {
            r.WriteHotList = write;
            r.TestMode = 1;
        });
        auto window = Start();
        window->Item("Run1")->trigger();
        EXPECT_EQ(window->Item("PListSave")->isVisible(), write != 0);
        EXPECT_EQ(window->Item("N7")->isVisible(), write != 0);
        ChangeOptions(*window, [write](OptionsRecord& r) { r.WriteHotList = write != 0 ? 0 : 1; });
        EXPECT_EQ(window->Item("PListSave")->isVisible(), write == 0);
        EXPECT_EQ(window->Item("N7")->isVisible(), write == 0);
        Quit(*window);
    }
}

}  // namespace
}  // namespace lab
