/*
 * Exercises the dialog for entering slew coordinates, which reads and writes the fixture's
 * targetRA in hours and targetDec in degrees. One dialog object is built per test and shown again
 * at each Run, after a step has been queued under its title. Each showing fills the six fields
 * from the current target, and an accepted OK writes the totals back. Refused entries raise an
 * Input Error message, queued beforehand by ExpectInputError, and leave the dialog open and the
 * target as it was.
 */
#include "telescope/sky_coords_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "prompter_script.h"

namespace lab {
namespace {

// The title, leading space included, is the one the scripted step is queued under.
constexpr const char* kTitle = " Enter Sky Coordinates for Slew";
// Object names in display order: three right ascension parts, then three declination parts. Texts
// follow the same order.
constexpr std::array<const char*, 6> kFields = {"RAHr",   "RAMin",  "RASec",
                                                "DecDeg", "DecMin", "DecSec"};
using Texts = std::array<const char*, 6>;  // in the order of kFields

QLineEdit* Field(QDialog& dialog, const char* name) {
    auto* field = dialog.findChild<QLineEdit*>(name);
    if (field == nullptr) ADD_FAILURE() << "no field " << name;
    return field;
}

void Fill(QDialog& dialog, const Texts& texts) {
    for (std::size_t i = 0; i < kFields.size(); ++i) Field(dialog, kFields[i])->setText(texts[i]);
}

void ExpectShown(QDialog& dialog, const Texts& texts) {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        EXPECT_EQ(Field(dialog, kFields[i])->text().toStdString(), texts[i]) << kFields[i];
}

void Press(QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(button)->click();
}

class SkyCoordsDlgTest : public ::testing::Test {
protected:
    int Run(ScriptedDialogs::Step step) {
        desktop.dialogs.Expect(kTitle, std::move(step));
        return desktop.dialogs.Run(dialog);
    }
    void ExpectInputError(const std::string& text) {
        desktop.prompts.ExpectMessage("Input Error!", text, Answer::Ok, Buttons::Ok, Icon::Stop);
    }

    testing::TestDesktop desktop;
    long double targetRA = 0;   // hours
    long double targetDec = 0;  // degrees
    // Declared after targetRA and targetDec, because members are built in declaration order and
    // the dialog is built from both.
    TSkyCoordsDlg dialog{desktop.platform, targetRA, targetDec};
};

TEST_F(SkyCoordsDlgTest, OpensOnTheTargetEachTimeItIsShown) {
    struct Case {
        long double ra, dec;
        Texts shown;
    };
    // RA seconds show two decimals and declination seconds one. 12h 59m 59.996s rounds to 60.00 s
    // and carries to 13 0 0.00; 10° 59' 59.96" becomes 11 0 0.0. Below one degree south the
    // degrees field shows -0, so the sign is kept while minutes and seconds stay positive.
    const Case cases[] = {
        {5.5L, -45.5L, {"5", "30", "0.00", "-45", "30", "0.0"}},
        {0, 0, {"0", "0", "0.00", "0", "0", "0.0"}},
        // Seconds that round to 60 carry into the next minute and hour.
        {12 + 59 / 60.0L + 59.996L / 3600,
         10 + 59 / 60.0L + 59.96L / 3600,
         {"13", "0", "0.00", "11", "0", "0.0"}},
        // Below one degree south the minus sign stays on the degrees.
        {1, -(30 / 60.0L + 15 / 3600.0L), {"1", "0", "0.00", "-0", "30", "15.0"}},
    };
    for (const Case& c : cases) {
        targetRA = c.ra;
        targetDec = c.dec;
        Run([&](QDialog& d) {
            ExpectShown(d, c.shown);
            // The hours field opens fully selected.
            EXPECT_EQ(Field(d, "RAHr")->selectedText(), Field(d, "RAHr")->text());
        });
    }
}

TEST_F(SkyCoordsDlgTest, AcceptedEntriesBecomeTheTarget) {
    struct Case {
        Texts typed;
        long double ra, dec;
    };
    // Row 4: RA is 12 + 75/60 - 36/3600 = 12 + 1.25 - 0.01 = 13.24 h. Declination is -(10 + 90/60
    // - 36/3600) = -(10 + 1.5 - 0.01) = -11.49. Scientific notation, a bare leading point and a
    // plus sign also parse.
    const Case cases[] = {
        {{"23", "59", "59.999", "90", "0", "0"}, 23.99999972222222222L, 90},
        {{"24", "0", "0", "-45", "30", "0"}, 0, -45.5L},  // 24 h is taken as 0 h
        {{"-0", "0", "0", "-0", "30", "0"}, 0, -0.5L},
        // Only the totals are checked; minutes and seconds follow the sign of the degrees.
        {{" 12 ", "75", "-36", "-10", "90", "-36"}, 13.24L, -11.49L},
        {{"1e1", ".5", "0", "+5", "0.5", "0"}, 10 + 0.5L / 60, 5 + 0.5L / 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run([&](QDialog& d) {
                      Fill(d, c.typed);
                      Press(d, "OKBtn");
                  }),
                  QDialog::Accepted)
            << c.typed[0];
        // Compared as doubles within 1e-12, since the long double totals need not be exact.
        EXPECT_NEAR(static_cast<double>(targetRA), static_cast<double>(c.ra), 1e-12) << c.typed[0];
        EXPECT_NEAR(static_cast<double>(targetDec), static_cast<double>(c.dec), 1e-12)
            << c.typed[3];
    }
}

TEST_F(SkyCoordsDlgTest, RefusedEntriesKeepTheDialogOpenAndTheTarget) {
    struct Case {
        Texts typed;
        const char* message;
    };
    // RA may be exactly 24 h but no more, and never negative. Declination may be exactly ±90 but
    // not beyond. An empty part, a comma decimal or a trailing quote is refused.
    const Case cases[] = {
        {{"24", "0", "0.01", "10", "0", "0"}, "Right Ascension is Invalid!"},
        {{"0", "0", "-0.01", "10", "0", "0"}, "Right Ascension is Invalid!"},
        // The declination is not looked at while the right ascension is wrong.
        {{"abc", "0", "0", "x", "0", "0"}, "Right Ascension is Invalid!"},
        {{"1", "", "0", "10", "0", "0"}, "Right Ascension is Invalid!"},
        {{"1", "2", "3,5", "10", "0", "0"}, "Right Ascension is Invalid!"},
        {{"1", "2", "3", "90", "0", "1"}, "Declination is Invalid!"},
        {{"1", "2", "3", "-90", "0", "0.1"}, "Declination is Invalid!"},
        {{"1", "2", "3", "-0", "5'", "0"}, "Declination is Invalid!"},
    };
    // Set once before the loop; every refusal must leave it untouched.
    targetRA = 6.25L;
    targetDec = -20;
    for (const Case& c : cases) {
        ExpectInputError(c.message);
        EXPECT_EQ(Run([&](QDialog& d) {
                      Fill(d, c.typed);
                      Press(d, "OKBtn");
                      // The refused OK leaves the dialog visible with its message already shown,
                      // and Cancel then closes it as Rejected.
                      EXPECT_TRUE(d.isVisible());
                      desktop.prompts.VerifyDone();
                      Press(d, "CancelBtn");
                  }),
                  QDialog::Rejected)
            << c.typed[0] << " " << c.typed[3];
        EXPECT_EQ(targetRA, 6.25L);
        EXPECT_EQ(targetDec, -20);
    }
}

TEST_F(SkyCoordsDlgTest, CorrectedEntryIsAcceptedAfterARefusal) {
    ExpectInputError("Declination is Invalid!");
    EXPECT_EQ(Run([](QDialog& d) {
                  Fill(d, {"3", "0", "0", "95", "0", "0"});
                  Press(d, "OKBtn");
                  // The refusal leaves the other fields as typed, so changing only the degrees and
                  // pressing OK again is accepted.
                  Field(d, "DecDeg")->setText("-5");
                  Press(d, "OKBtn");
              }),
              QDialog::Accepted);
    EXPECT_EQ(targetRA, 3);
    EXPECT_EQ(targetDec, -5);
}

// A declination under one degree south round-trips: accepted as -0 30 0, shown again as -0 30 0.0,
// and confirmed unchanged it is stored as -0.5 again, not +0.5.
TEST_F(SkyCoordsDlgTest, DeclinationJustSouthOfTheEquatorSurvivesOk) {
    Run([](QDialog& d) {
        Fill(d, {"2", "0", "0", "-0", "30", "0"});
        Press(d, "OKBtn");
    });
    ASSERT_EQ(targetDec, -0.5L);
    // Shown again and confirmed unchanged, it stays south.
    Run([](QDialog& d) {
        ExpectShown(d, {"2", "0", "0.00", "-0", "30", "0.0"});
        Press(d, "OKBtn");
    });
    EXPECT_EQ(targetDec, -0.5L);
    EXPECT_EQ(targetRA, 2);
}

}  // namespace
}  // namespace lab
