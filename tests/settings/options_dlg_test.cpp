/*
 * Exercises the simulation options dialog and its two sub-dialogs, for station time and location
 * and for file names, against an options object reset to defaults. Scripts are queued by dialog
 * title and work on widgets by object name, typing into edits, ticking boxes, choosing radio
 * buttons and pressing buttons. The options dialog opens the sub-dialogs from its own buttons, so
 * their scripts run in the order those buttons are pressed. After each run the tests read the
 * options record, and in one case compare its encoded bytes with the earlier ones, to show what is
 * converted, refused, kept or undone. The whole-number and station-angle conversions are also
 * tested directly.
 */
#include "settings/options_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <functional>

#include "foundation/angles.h"
#include "foundation/text_fields.h"
#include "prompter_script.h"
#include "settings/file_opts_dlg.h"
#include "settings/options_conversions.h"
#include "settings/station_dlg.h"

namespace lab {
namespace {

// Dialog titles that select which queued script runs for each dialog.
const char* const kOptions = "Simulation Options";
const char* const kStation = "Time & Location Parameters";
const char* const kFiles = "File Name Options";
const char* const kConfirm = "Confirm Password Change";

QLineEdit* Edit(QDialog& d, const char* name) {
    auto* edit = d.findChild<QLineEdit*>(name);
    // A missing edit is reported by name; the value returned is then null.
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}
void Type(QDialog& d, const char* name, const QString& text) {
    Edit(d, name)->setText(text);
}
QString Shown(QDialog& d, const char* name) {
    return Edit(d, name)->text();
}
void Press(QDialog& d, const char* name) {
    // click() runs the button's handler before it returns, so its effects are visible on the next
    // line.
    d.findChild<QPushButton*>(name)->click();
}
void Choose(QDialog& d, const char* radio) {
    // A radio button is auto-exclusive among its siblings, so checking one unchecks the others in
    // its group.
    d.findChild<QRadioButton*>(radio)->setChecked(true);
}
bool IsChosen(QDialog& d, const char* radio) {
    return d.findChild<QRadioButton*>(radio)->isChecked();
}
void Tick(QDialog& d, const char* box, bool on) {
    d.findChild<QCheckBox*>(box)->setChecked(on);
}

class OptionsDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.SetDefaults();
        // The options file name is fixed because the password confirmation message names it;
        // before keeps a copy to tell changed fields from untouched ones.
        options.Record().OptionsFileName = "PLSROPTS.INI";
        before = options.Record();
    }

    OptionsRecord& Record() { return options.Record(); }
    // The record holds the password scrambled together with its length, so tests compare the
    // unscrambled text.
    std::string Password() {
        return OptsObj::UnscramblePassword(Record().Password, Record().PasswordLength);
    }
    // Returns true after an accepted OK and false after Cancel.
    bool Run() { return RunOptionsDialog(desktop.platform, options, nullptr); }

    testing::TestDesktop desktop;
    // Declared after desktop because members are initialised in declaration order and this one
    // takes desktop.platform.
    OptsObj options{desktop.platform};
    OptionsRecord before;
};

TEST(OptionsConversions, WholeNumbersRoundHalfEvenAndMustFit) {
    // Halves round to the even neighbour: 100.5 becomes 100, 101.5 becomes 102 and -2.5 becomes
    // -2.
    EXPECT_EQ(RoundedInt32FromText("100.5"), 100);
    EXPECT_EQ(RoundedInt32FromText("101.5"), 102);
    EXPECT_EQ(RoundedInt32FromText("-2.5"), -2);
    EXPECT_EQ(RoundedWordFromText("65535"), 65535);
    // 65535 fits in a word, but 65536 and -1 do not; 3e10 exceeds a 32-bit int, a decimal comma is
    // refused, and 1e39 exceeds the largest float.
    EXPECT_THROW(RoundedWordFromText("65536"), ConversionError);
    EXPECT_THROW(RoundedWordFromText("-1"), ConversionError);
    EXPECT_THROW(RoundedInt32FromText("3e10"), ConversionError);
    EXPECT_THROW(RoundedInt32FromText("12,5"), ConversionError);
    EXPECT_THROW(SingleFromText("1e39"), ConversionError);
}

TEST(OptionsConversions, StationAnglesRoundTripThroughTheirFields) {
    struct Case {
        long double degrees;
        const char* deg;
        const char* min;
        const char* sec;
        bool negative;
    };
    const Case cases[] = {
        {-77.23222222L, "77", "13", "56.00", true},
        {39.83111111L, "39", "49", "52.00", false},
        {0, "0", "0", "0.00", true},              // zero reads as the negative hemisphere
        {10.9999999L, "11", "0", "0.00", false},  // seconds that would read 60.00 carry
        {-180, "180", "0", "0.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deg);
        // The angle goes through radians, as the record stores it.
        const AngleFields fields = AngleToFields(DegToRad(c.degrees));
        EXPECT_EQ(fields.Degrees, c.deg);
        EXPECT_EQ(fields.Minutes, c.min);
        EXPECT_EQ(fields.Seconds, c.sec);
        EXPECT_EQ(fields.Negative, c.negative);
        const auto back =
            AngleFromFields(fields.Degrees, fields.Minutes, fields.Seconds, 180, fields.Negative);
        ASSERT_TRUE(back.has_value());
        // The tolerance of a hundredth of an arcsecond matches the two decimals of the seconds
        // field.
        EXPECT_NEAR(static_cast<double>(RadToDeg(*back)), static_cast<double>(c.degrees),
                    0.01 / 3600);
    }
}

// The numbers typed into the options dialog, each as the record then holds it.
TEST_F(OptionsDlgTest, OkStoresTheConvertedNumbersAndSwitches) {
    desktop.dialogs.Expect(kOptions, [](QDialog& d) {
        Type(d, "HorzEd", "12.5");
        // 300.5 rounds half-even to 300, and 41.5 rounds to 42.
        Type(d, "ApertureEd", "300.5");
        Type(d, "SlwTmrEd", "41.5");
        // The sync factor typed as 1.5 is stored as 1.0.
        Type(d, "SyncEd", "1.5");
        Type(d, "FreqEd", "11025");
        Type(d, "GainEd", "2.25");
        Type(d, "NoiseEd", "-3");
        Type(d, "BeamEd", "0.75");
        Type(d, "TempEd", "30.5");
        Type(d, "TblNumEd", "A12");
        Tick(d, "DemoBox", true);
        Tick(d, "FastSlwBox", false);
        Tick(d, "AdminBox", true);
        Choose(d, "ScopeGrp1");
        Choose(d, "IDGrp2");
        // The password edit is left untouched, so no confirmation dialog is queued and the stored
        // password stays as it was.
        Press(d, "OKBtn");
    });
    EXPECT_TRUE(Run());
    const OptionsRecord& r = Record();
    EXPECT_NEAR(static_cast<double>(r.HorizonLimit), static_cast<double>(DegToRad(12.5L)), 1e-15);
    EXPECT_EQ(r.Aperture, 300);
    EXPECT_EQ(r.BaseSlewRate, 42);
    EXPECT_EQ(r.SoundSyncFactor, 1.0F);
    EXPECT_EQ(r.SoundSampleRate, 11025);
    EXPECT_EQ(r.BaseGain, 2.25F);
    EXPECT_EQ(r.BackgroundBase, -3);
    EXPECT_EQ(r.BeamWidth, 0.75F);
    EXPECT_EQ(r.DetectorTemp, 30.5F);
    EXPECT_EQ(r.TableNumber, "A12");
    // Ticking DemoBox clears LoginRequired, and unticking FastSlwBox sets MaxSlewRate to 4.
    EXPECT_EQ(r.LoginRequired, 0);
    EXPECT_EQ(r.MaxSlewRate, 4);
    EXPECT_EQ(r.Administrator, 1);
    // The index of each chosen radio button becomes the stored number.
    EXPECT_EQ(r.TelescopeType, 1);
    EXPECT_EQ(r.PulsarIdMode, 2);
    EXPECT_EQ(Password(), "QUOB");
}

TEST_F(OptionsDlgTest, ShowsTheRecordInItsControls) {
    Record().BaseGain = 1.5F;
    Record().SoundSyncFactor = 0.765F;
    desktop.dialogs.Expect(kOptions, [](QDialog& d) {
        // The horizon is shown in degrees with one decimal, the gain with two and the sync factor
        // with five, so 0.765 reads "0.76500".
        EXPECT_EQ(Shown(d, "HorzEd"), "10.0");
        EXPECT_EQ(Shown(d, "ApertureEd"), "100");
        EXPECT_EQ(Shown(d, "GainEd"), "1.50");
        EXPECT_EQ(Shown(d, "SyncEd"), "0.76500");
        EXPECT_EQ(Shown(d, "FreqEd"), "5512");
        EXPECT_EQ(Shown(d, "PWEd"), "QUOB");
        EXPECT_EQ(Edit(d, "PWEd")->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(d.findChild<QCheckBox*>("FastSlwBox")->isChecked());
        EXPECT_FALSE(d.findChild<QCheckBox*>("DemoBox")->isChecked());
        EXPECT_TRUE(IsChosen(d, "IDGrp1"));
        // The horizon edit opens with its text selected, ready to be typed over.
        EXPECT_TRUE(Edit(d, "HorzEd")->hasSelectedText());
        Press(d, "CancelBtn");
    });
    EXPECT_FALSE(Run());
}

TEST_F(OptionsDlgTest, PasswordChangeNeedsConfirmation) {
    struct Case {
        const char* name;
        QString typed;
        const char* confirmation;  // none: no confirmation dialog expected
        std::string kept;
    };
    const Case cases[] = {
        {"retyped the same", "QUOB", nullptr, "QUOB"},
        {"confirmed", "NewPass7", "NewPass7", "NewPass7"},
        {"confirmed differently", "NewPass7", "newpass7", "QUOB"},
        {"emptied and confirmed", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again so each case starts from the default record with the options file name
        // set.
        SetUp();
        desktop.dialogs.Expect(kOptions, [&c](QDialog& d) {
            Type(d, "PWEd", c.typed);
            Type(d, "TblNumEd", "T9");
            Press(d, "OKBtn");
        });
        // Typing the same password as before asks for no confirmation; any other text opens the
        // confirmation dialog.
        if (c.confirmation != nullptr) {
            desktop.dialogs.Expect(kConfirm, [&c](QDialog& d) {
                Type(d, "Password", c.confirmation);
                Press(d, "OKBtn");
            });
            // A confirmation that does not match keeps the old password and shows a stop message;
            // a matching one stores the new password, even an empty one.
            if (c.kept == "QUOB") {
                desktop.prompts.ExpectMessage(
                    "Password Not Changed!",
                    "Password Change Not Confirmed!\r\n\r\nCurrent Password Will Be Retained.",
                    Answer::Ok, Buttons::Ok, Icon::Stop);
            } else {
                desktop.prompts.ExpectMessage("Password Confirmed",
                                              "Password Change is Confirmed.\r\n\r\nYou Must Save "
                                              "PLSROPTS.INI To Complete the Change.",
                                              Answer::Ok, Buttons::Ok, Icon::Information);
            }
        }
        EXPECT_TRUE(Run());
        EXPECT_EQ(Password(), c.kept);
        EXPECT_EQ(Record().TableNumber, "T9");  // the other changes are kept either way
        desktop.dialogs.VerifyDone();
        desktop.prompts.VerifyDone();
        options.SetDefaults();
    }
}

TEST_F(OptionsDlgTest, CancelAfterAFailedOkUndoesWhatItStored) {
    desktop.prompts.ExpectMessage(
        "Non-Numeric Value!",
        "Numeric Conversion Error!\r\n\r\nVerify Values of Numeric Parameters.", Answer::Ok,
        Buttons::Ok, Icon::Stop);
    // this is captured so the script can read the record while the dialog is still open after the
    // failed OK.
    desktop.dialogs.Expect(kOptions, [this](QDialog& d) {
        Tick(d, "PlsrPlotBox", true);
        Type(d, "HorzEd", "20");
        Type(d, "SyncEd", "0.5");
        Type(d, "GainEd", "two");  // converted after the sync factor, before the noise
        Type(d, "NoiseEd", "9");
        Press(d, "OKBtn");
        EXPECT_TRUE(d.isVisible());
        // The fields before the bad one are stored, the ones after it are not.
        EXPECT_EQ(Record().PlotPulsars, 1);
        EXPECT_EQ(Record().SoundSyncFactor, 0.5F);
        EXPECT_EQ(Record().BaseGain, before.BaseGain);
        EXPECT_EQ(Record().BackgroundBase, before.BackgroundBase);
        Press(d, "CancelBtn");
    });
    // Cancel puts back the record from before the dialog, undoing the fields the failed OK had
    // already stored.
    EXPECT_FALSE(Run());
    EXPECT_EQ(Record().PlotPulsars, before.PlotPulsars);
    EXPECT_EQ(Record().HorizonLimit, before.HorizonLimit);
    EXPECT_EQ(Record().SoundSyncFactor, before.SoundSyncFactor);
}

TEST_F(OptionsDlgTest, OutOfRangeWholeNumberIsRefusedLikeText) {
    desktop.prompts.ExpectMessage(
        "Non-Numeric Value!",
        "Numeric Conversion Error!\r\n\r\nVerify Values of Numeric Parameters.", Answer::Ok);
    desktop.dialogs.Expect(kOptions, [](QDialog& d) {
        // 70000 is beyond a word's 65535, so this field fails like non-numeric text and shows the
        // same message.
        Type(d, "FreqEd", "70000");
        Press(d, "OKBtn");
        EXPECT_TRUE(d.isVisible());
    });
    // The script leaves the dialog open, Run reports false, and the sample rate keeps its old
    // value.
    EXPECT_FALSE(Run());
    EXPECT_EQ(Record().SoundSampleRate, before.SoundSampleRate);
}

// The sub-dialogs' changes survive Cancel of the options dialog; what was typed into the options
// dialog's own fields before a sub-dialog opened is replaced by the record's values.
TEST_F(OptionsDlgTest, SubDialogChangesSurviveCancel) {
    desktop.dialogs.Expect(kOptions, [](QDialog& d) {
        Type(d, "ApertureEd", "250");
        Press(d, "TimeBtn");
        // Opening a sub-dialog reloads the options fields from the record, so the typed 250 is
        // gone.
        EXPECT_EQ(Shown(d, "ApertureEd"), "100");
        Press(d, "FilesBtn");
        Press(d, "CancelBtn");
    });
    desktop.dialogs.Expect(kStation, [](QDialog& d) {
        Type(d, "LocEd", "Hilltop Array");
        Type(d, "LngDeg", "5");
        // EWGrp0 is the choice that is not west, which gives the positive longitude checked below.
        Choose(d, "EWGrp0");
        Press(d, "OKBtn");
    });
    desktop.dialogs.Expect(kFiles, [](QDialog& d) {
        EXPECT_EQ(Shown(d, "LogoEd"), "VORNLOGO.BMP");
        Type(d, "PlsrEd", "MYPSRS.DAT");
        Type(d, "SpShtEd", "C:\\Tools\\calc.exe");
        Press(d, "OKBtn");
    });
    EXPECT_FALSE(Run());
    EXPECT_EQ(Record().StationName, "Hilltop Array");
    EXPECT_GT(Record().Longitude, 0);
    EXPECT_EQ(Record().PulsarFile, "MYPSRS.DAT");
    EXPECT_EQ(Record().SpreadsheetProgram, "C:\\Tools\\calc.exe");
    // The aperture stays 100: the typed value was replaced before Cancel.
    EXPECT_EQ(Record().Aperture, 100);
}

TEST_F(OptionsDlgTest, FileNamesCancelStoresNothing) {
    TFIleOptsDlg dialog(desktop.platform, &options);
    desktop.dialogs.Expect(kFiles, [](QDialog& d) {
        Type(d, "LogoEd", "OTHER.BMP");
        Press(d, "CancelBtn");
    });
    EXPECT_EQ(desktop.dialogs.Run(dialog), QDialog::Rejected);
    // The logo file keeps its default after Cancel.
    EXPECT_EQ(Record().LogoFile, "VORNLOGO.BMP");
}

TEST_F(OptionsDlgTest, WithoutOptionsTheDialogsSaySo) {
    // Three warnings are queued, one for each dialog built without options; the station and file
    // dialogs are only constructed, so their warnings come from construction.
    desktop.prompts.ExpectMessage("Cannot Modify Options!", "No Options Assigned!", Answer::Ok,
                                  Buttons::Ok, Icon::Warning);
    desktop.prompts.ExpectMessage("Cannot Modify Options!", "No Options Assigned!", Answer::Ok);
    desktop.prompts.ExpectMessage("Cannot Modify Options!", "No Options Assigned!", Answer::Ok);
    TOptionsDlg dialog(desktop.platform, nullptr);
    desktop.dialogs.Expect(kOptions, [](QDialog& d) { Press(d, "OKBtn"); });
    EXPECT_EQ(desktop.dialogs.Run(dialog), QDialog::Accepted);
    TStationDlg station(desktop.platform, nullptr);
    TFIleOptsDlg files(desktop.platform, nullptr);
}

// --- the station dialog ---

struct StationInput {
    // The defaults form an entry the station dialog accepts; each case changes only the fields
    // under test.
    QString zone = "5.0";
    QString lng[3] = {"77", "13", "56.00"};
    bool west = true;
    QString lat[3] = {"39", "49", "52.00"};
    bool south = false;
};

// Shows the station dialog, types the input and presses OK; returns whether it closed.
bool EnterStation(testing::TestDesktop& desktop, OptsObj& options, const StationInput& in) {
    TStationDlg dialog(desktop.platform, &options);
    bool closed = false;
    desktop.dialogs.Expect(kStation, [&](QDialog& d) {
        Type(d, "UtLtEd", in.zone);
        Type(d, "LngDeg", in.lng[0]);
        Type(d, "LngMin", in.lng[1]);
        Type(d, "LngSec", in.lng[2]);
        Choose(d, in.west ? "EWGrp1" : "EWGrp0");
        Type(d, "LatDeg", in.lat[0]);
        Type(d, "LatMin", in.lat[1]);
        Type(d, "LatSec", in.lat[2]);
        Choose(d, in.south ? "NSGrp1" : "NSGrp0");
        Press(d, "OKBtn");
        // Visibility right after OK tells acceptance from refusal, because a refused entry leaves
        // the dialog open.
        closed = !d.isVisible();
    });
    desktop.dialogs.Run(dialog);
    return closed;
}

TEST_F(OptionsDlgTest, StationChecksZoneAndAngleTotals) {
    const char* const kZoneError = "Error In Station Altitude or Local Time Difference!";
    struct Case {
        const char* name;
        StationInput in;
        const char* error;  // none: accepted
        long double longitude;
        long double latitude;
        float zone;
    };
    // Builds a case's input from the defaults with one change applied.
    auto input = [](std::function<void(StationInput&)> change) {
        StationInput in;
        change(in);
        return in;
    };
    // The limits apply to the totals, not the parts: 10° 75' is 11.25° and is accepted, while 180°
    // 0' 1" and 90° 0' 1" are refused. West and south totals are stored negative, so 180° West
    // becomes -Pi.
    const Case cases[] = {
        {"longitude 180 0 1",
         input([](auto& i) { i.lng[0] = "180", i.lng[1] = "0", i.lng[2] = "1"; }),
         "Longitude is Invalid!", 0, 0, 0},
        {"longitude 180 West",
         input([](auto& i) { i.lng[0] = "180", i.lng[1] = "0", i.lng[2] = "0"; }), nullptr, -Pi,
         DegToRad(39 + 49 / 60.0L + 52 / 3600.0L), 5},
        {"minutes 75",
         input([](auto& i) { i.west = false, i.lng[0] = "10", i.lng[1] = "75", i.lng[2] = "0"; }),
         nullptr, DegToRad(11.25L), DegToRad(39 + 49 / 60.0L + 52 / 3600.0L), 5},
        {"negative total", input([](auto& i) { i.lng[0] = "-1"; }), "Longitude is Invalid!", 0, 0,
         0},
        {"latitude 90 0 1", input([](auto& i) { i.lat[0] = "90", i.lat[1] = "0", i.lat[2] = "1"; }),
         "Latitude is Invalid!", 0, 0, 0},
        {"latitude not a number", input([](auto& i) { i.lat[1] = "x"; }), "Latitude is Invalid!", 0,
         0, 0},
        {"zone -12 South", input([](auto& i) { i.zone = "-12", i.south = true; }), nullptr,
         DegToRad(-(77 + 13 / 60.0L + 56 / 3600.0L)), DegToRad(-(39 + 49 / 60.0L + 52 / 3600.0L)),
         -12},
        {"zone 12.5", input([](auto& i) { i.zone = "12.5"; }), kZoneError, 0, 0, 0},
        {"zone not a number", input([](auto& i) { i.zone = "5h"; }), kZoneError, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Defaults are restored so a refused case can be compared with the values in before.
        options.SetDefaults();
        if (c.error != nullptr) {
            desktop.prompts.ExpectMessage("Input Error!", c.error, Answer::Ok, Buttons::Ok,
                                          Icon::Stop);
        }
        const bool closed = EnterStation(desktop, options, c.in);
        desktop.prompts.VerifyDone();
        // OK closes the dialog only when no error message was shown.
        EXPECT_EQ(closed, c.error == nullptr);
        if (c.error == nullptr) {
            EXPECT_NEAR(static_cast<double>(Record().Longitude), static_cast<double>(c.longitude),
                        1e-12);
            EXPECT_NEAR(static_cast<double>(Record().Latitude), static_cast<double>(c.latitude),
                        1e-12);
            EXPECT_EQ(Record().UtMinusLocal, c.zone);
        } else {
            // A refused value never reaches the record, not even the refused zone.
            EXPECT_EQ(Record().Longitude, before.Longitude);
            EXPECT_EQ(Record().Latitude, before.Latitude);
            EXPECT_EQ(Record().UtMinusLocal, before.UtMinusLocal);
        }
    }
}

// A latitude of 0 entered as north reopens with south chosen, as the angle conversion reads zero
// as the negative hemisphere; the stored value stays 0.
TEST_F(OptionsDlgTest, StationAtLatitudeZeroReopensAsSouth) {
    StationInput in;
    in.lat[0] = "0", in.lat[1] = "0", in.lat[2] = "0";
    in.south = false;
    ASSERT_TRUE(EnterStation(desktop, options, in));
    EXPECT_EQ(Record().Latitude, 0);

    TStationDlg dialog(desktop.platform, &options);
    desktop.dialogs.Expect(kStation, [](QDialog& d) {
        EXPECT_TRUE(IsChosen(d, "NSGrp1"));
        EXPECT_EQ(Shown(d, "LatDeg"), "0");
        EXPECT_EQ(Shown(d, "LngDeg"), "77");
        EXPECT_EQ(Shown(d, "LngSec"), "56.00");
        EXPECT_TRUE(IsChosen(d, "EWGrp1"));
        EXPECT_EQ(Shown(d, "AltEd"), "176.8");
        Press(d, "OKBtn");
    });
    EXPECT_EQ(desktop.dialogs.Run(dialog), QDialog::Accepted);
    EXPECT_EQ(Record().Latitude, 0);
}

// Opening every options dialog and pressing OK changes nothing: names longer than what may be
// typed are neither shown nor stored cut, and numbers are not rounded to what the edits show.
TEST_F(OptionsDlgTest, ValuesNobodyEditedAreStoredAsTheyWere) {
    // These names are longer than the edits allow for typing: 82 and 100 filler characters inside
    // the paths.
    const std::string logPath = "/srv/lab/" + std::string(82, 'l') + "/VORN.LOG";
    const std::string spreadsheet = "/opt/office/" + std::string(100, 's') + "/calc";
    const std::string station = "Skyhollow Radio Observatory, " + std::string(60, 'x');
    OptionsRecord& r = Record();
    r.HotListFile = "HOTPLSRS2024.LST";
    r.LogFileName = logPath;
    r.SpreadsheetProgram = spreadsheet;
    r.StationName = station;
    r.UtMinusLocal = -5.75F;  // shown as "-5.8"
    r.Altitude = 123.45F;
    r.Longitude = 1.2345678901L;
    r.Latitude = -0.5L;
    r.HorizonLimit = 0.1L;
    r.BaseGain = 0.125F;
    r.BeamWidth = 0.333F;
    r.SoundSyncFactor = 0.923456F;
    // Encode gives the bytes the options file would hold, and they are compared at the end.
    const std::vector<std::uint8_t> stored = options.Encode();

    desktop.dialogs.Expect(kOptions, [](QDialog& d) {
        // FilesBtn is pressed before TimeBtn, so the kFiles script runs before kStation.
        Press(d, "FilesBtn");
        Press(d, "TimeBtn");
        Press(d, "OKBtn");
    });
    desktop.dialogs.Expect(kFiles, [&](QDialog& d) {
        EXPECT_EQ(Shown(d, "HtLstEd"), "HOTPLSRS2024.LST");
        EXPECT_EQ(Shown(d, "LogFlEd").toStdString(), logPath);
        EXPECT_EQ(Shown(d, "SpShtEd").toStdString(), spreadsheet);
        Press(d, "OKBtn");
    });
    desktop.dialogs.Expect(kStation, [&](QDialog& d) {
        EXPECT_EQ(Shown(d, "LocEd").toStdString(), station);
        Press(d, "OKBtn");
    });
    EXPECT_TRUE(Run());
    EXPECT_EQ(Record().LogFileName, logPath);
    EXPECT_EQ(Record().HotListFile, "HOTPLSRS2024.LST");
    EXPECT_EQ(Record().StationName, station);
    EXPECT_EQ(Record().UtMinusLocal, -5.75F);
    // The station's angles are stored as shown, to a hundredth of an arcsecond; everything else
    // is stored byte for byte as it was.
    EXPECT_NEAR(static_cast<double>(Record().Longitude), 1.2345678901, 0.005 / 206265);
    EXPECT_NEAR(static_cast<double>(Record().Latitude), -0.5, 0.005 / 206265);
    // The angles are put back exactly so the byte comparison covers every other field.
    Record().Longitude = 1.2345678901L;
    Record().Latitude = -0.5L;
    EXPECT_TRUE(options.Encode() == stored) << "the options file would change";
}

// The typing limits still hold for what is typed, and an edited value is stored as typed.
TEST_F(OptionsDlgTest, EditedValuesKeepTheirTypingLimits) {
    // The log name is longer than typing allows, but it is replaced below, so the limit applies
    // only to new input.
    Record().LogFileName = std::string(100, 'l');
    Record().UtMinusLocal = -5.75F;
    desktop.dialogs.Expect(kFiles, [](QDialog& d) {
        Type(d, "HtLstEd", "FAVOURITES.LIST");
        // The hot-list edit takes at most 12 characters, so "FAVOURITES.LIST" is cut to
        // "FAVOURITES.L".
        EXPECT_EQ(Shown(d, "HtLstEd"), "FAVOURITES.L");
        Type(d, "LogFlEd", "VORN.LOG");
        Press(d, "OKBtn");
    });
    TFIleOptsDlg files(desktop.platform, &options);
    EXPECT_EQ(desktop.dialogs.Run(files), QDialog::Accepted);
    EXPECT_EQ(Record().HotListFile, "FAVOURITES.L");
    EXPECT_EQ(Record().LogFileName, "VORN.LOG");

    StationInput in;
    in.zone = "-6";
    ASSERT_TRUE(EnterStation(desktop, options, in));
    // A typed zone is stored from its text, -6, not as the -5.75 it replaced.
    EXPECT_EQ(Record().UtMinusLocal, -6.0F);
}

}  // namespace
}  // namespace lab
