/*
 * Drives the Set Date/Time dialog through scripted showings and checks how it shows, reads and
 * stores a StationTime copy. Each test queues a step with the fixture's Run, which builds a new
 * TDateTimeDlg on the shared copy and returns the dialog's result. The step reads or fills the
 * three fields by object name and presses OK or Cancel. SetUp gives the copy a known local time
 * and zone and keeps a snapshot in before, so the refusal cases can show that nothing in the copy
 * moved. Error messages are queued on the scripted prompter before the step that should raise
 * them.
 */
#include "telescope/date_time_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "foundation/date_time.h"
#include "prompter_script.h"

namespace lab {
namespace {

// A missing field records a non-fatal failure that names it, so a renamed field is reported by
// name; the null is still returned to the caller.
QLineEdit* Field(QDialog& dialog, const char* name) {
    auto* field = dialog.findChild<QLineEdit*>(name);
    if (field == nullptr) ADD_FAILURE() << "no field " << name;
    return field;
}

// Replaces each field's whole text instead of typing into it, so every case starts from exactly
// the given entries, whatever the dialog showed on opening.
void Fill(QDialog& dialog, const char* date, const char* time, const char* zone) {
    Field(dialog, "DateEd")->setText(date);
    Field(dialog, "TimeEd")->setText(time);
    Field(dialog, "UtLtEd")->setText(zone);
}

// click emits the button's signals synchronously, so the dialog's OK or Cancel handler has run by
// the time the step continues.
void Press(QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(button)->click();
}

// Keys as the user presses them; "\b" is the backspace key.
void Type(QLineEdit* field, const std::string& keys) {
    for (const char c : keys) {
        // Backspace is sent as its key code with empty text. Every other character is sent with
        // its own code as both key and text, which is what the line edit inserts.
        const int key = c == '\b' ? static_cast<int>(Qt::Key_Backspace) : c;
        const QString text = c == '\b' ? QString() : QString(QChar(c));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &press);
    }
}

// The expected serial date-time: the day count of the date plus the time part, with zero
// milliseconds, built by the same encoders the program uses.
double Count(int year, int month, int day, int hour, int minute, int second) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
}

class DateTimeDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetZone takes the zone in hours. The OK test checks that ZoneDays holds that value
        // divided by 24.
        SetZone(copy, 5, Count(2025, 12, 9, 14, 30, 5));
        before = copy;
    }
    int Run(ScriptedDialogs::Step step) {
        // The step is queued before the dialog exists. Each call builds a new dialog on the copy's
        // current contents, and the result is compared as Accepted or Rejected.
        desktop.dialogs.Expect("Set Date/Time", std::move(step));
        TDateTimeDlg dialog(desktop.platform, copy);
        return desktop.dialogs.Run(dialog);
    }
    // Checks member by member against the snapshot taken in SetUp, covering the date parts and the
    // UT value as well as the local count.
    void ExpectCopyUnchanged() {
        EXPECT_EQ(copy.LocalDateTime, before.LocalDateTime);
        EXPECT_EQ(copy.ZoneDays, before.ZoneDays);
        EXPECT_EQ(copy.Year, before.Year);
        EXPECT_EQ(copy.Month, before.Month);
        EXPECT_EQ(copy.Day, before.Day);
        EXPECT_EQ(copy.UT.DateTime, before.UT.DateTime);
    }

    testing::TestDesktop desktop;
    StationTime copy;
    StationTime before;
};

TEST_F(DateTimeDlgTest, ShowsTheCopyInFixedFormatsWhateverTheLocale) {
    struct Case {
        double local;
        float zoneHours;
        const char *date, *time, *zone;
    };
    // Row 3 adds 0.9 s but shows 23:59:59, so seconds are cut, not rounded. For a negative count
    // the time comes from the size of the fraction: EncodeDate(1850, 7, 4) - 0.25 shows 07/04/1850
    // 06:00:00, not 18:00 on the day before.
    const Case cases[] = {
        {Count(2025, 12, 9, 14, 30, 5), 5, "12/09/2025", "14:30:05", "5.0"},
        {Count(2026, 3, 7, 9, 5, 0), -5.5f, "03/07/2026", "09:05:00", "-5.5"},
        {Count(2026, 3, 7, 23, 59, 59) + 0.9 / 86400, -12.5f, "03/07/2026", "23:59:59", "-12.5"},
        // Before 30 December 1899 the count is negative.
        {EncodeDate(1850, 7, 4) - 0.25, 0, "07/04/1850", "06:00:00", "0.0"},
    };
    const QLocale saved;
    // German uses other date and decimal separators. The dialog must still show MM/DD/YYYY with
    // slashes and a point in the zone. The checks in the loop are non-fatal, so a failing case
    // does not skip the restore below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case& c : cases) {
        SetZone(copy, c.zoneHours, c.local);
        Run([&](QDialog& d) {
            EXPECT_EQ(Field(d, "DateEd")->text().toStdString(), c.date);
            EXPECT_EQ(Field(d, "TimeEd")->text().toStdString(), c.time);
            EXPECT_EQ(Field(d, "UtLtEd")->text().toStdString(), c.zone);
            // The date field opens with all its text selected, so the first key typed replaces it.
            EXPECT_EQ(Field(d, "DateEd")->selectedText(), Field(d, "DateEd")->text());
        });
    }
    QLocale::setDefault(saved);
}

TEST_F(DateTimeDlgTest, OkStoresTheEnteredLocalTimeAndZoneInTheCopy) {
    struct Case {
        const char *date, *time, *zone;
        double local;
        long double zoneHours;
    };
    // The rows cover forms the parser accepts: one-digit month and day, AM/PM in either case,
    // spaces around the date, a two-digit year (12/09/25 is read as 1925), a leap day, and a date
    // before 1899.
    const Case cases[] = {
        {"12/31/2025", "23:59:59", "5", Count(2025, 12, 31, 23, 59, 59), 5},
        {"1/2/2026", "7:05:09 PM", "-1", Count(2026, 1, 2, 19, 5, 9), -1},
        {" 02/28/2026 ", "8:00 am", "5.5", Count(2026, 2, 28, 8, 0, 0), 5.5L},
        // The 12-hour clock starts each half day at 12.
        {"12/09/25", "12:15 AM", "0", Count(1925, 12, 9, 0, 15, 0), 0},
        {"2/29/2024", "12:15:30 pm", "-10", Count(2024, 2, 29, 12, 15, 30), -10},
        {"07/04/1850", "06:00:00", "0", EncodeDate(1850, 7, 4) - 0.25, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run([&](QDialog& d) {
                      Fill(d, c.date, c.time, c.zone);
                      Press(d, "OKBtn");
                  }),
                  QDialog::Accepted)
            << c.date << " " << c.time;
        EXPECT_NEAR(copy.LocalDateTime, c.local, 1e-9) << c.date << " " << c.time;
        // ZoneDays is kept in days. Times 24 it must equal the typed hours exactly, not within a
        // tolerance.
        EXPECT_EQ(copy.ZoneDays * 24, c.zoneHours) << c.zone;
        // Year, Month and Day must match the decoded expected count, so they are stored in step
        // with LocalDateTime.
        const CalendarDate date = DecodeDate(c.local);
        EXPECT_EQ(copy.Year, date.Year);
        EXPECT_EQ(copy.Month, date.Month);
        EXPECT_EQ(copy.Day, date.Day);
        // UT is local time plus the zone. With zone 5, 23:59:59 local on 12/31/2025 is 04:59:59 UT
        // on 1/1/2026.
        EXPECT_NEAR(copy.UT.DateTime, c.local + static_cast<double>(c.zoneHours / 24), 1e-9);
    }
    // The next showing opens on what was accepted last.
    Run([](QDialog& d) {
        // The copy still holds the last case, 1850 at 06:00, and the new dialog built by Run opens
        // on it.
        EXPECT_EQ(Field(d, "DateEd")->text(), "07/04/1850");
        EXPECT_EQ(Field(d, "TimeEd")->text(), "06:00:00");
    });
}

TEST_F(DateTimeDlgTest, UnreadableEntriesAreReportedAndChangeNothing) {
    struct Case {
        const char *date, *time, *zone;
        const char* message;
    };
    // A comma decimal and a dotted date are refused whatever the locale. When the hour is not a
    // number, the message quotes only that part, 'ab', as a number error and not as a time error.
    const Case cases[] = {
        {"12/09/2025", "14:30:00", "x", "'x' is not a valid floating point value"},
        {"12/09/2025", "14:30:00", "", "'' is not a valid floating point value"},
        {"12/09/2025", "14:30:00", "5,5", "'5,5' is not a valid floating point value"},
        {"13/01/2025", "14:30:00", "5", "'13/01/2025' is not a valid date"},
        {"2/29/2025", "14:30:00", "5", "'2/29/2025' is not a valid date"},
        {"09.12.2025", "14:30:00", "5", "'09.12.2025' is not a valid date"},
        {"12/9", "14:30:00", "5", "'12/9' is not a valid date"},
        {"12/09/2025", "ab:30:00", "5", "'ab' is not a valid floating point value"},
        {"12/09/2025", "24:00:00", "5", "'24:00:00' is not a valid time"},
        {"12/09/2025", "-1:00", "5", "'-1:00' is not a valid time"},
        {"12/09/2025", "13:00 PM", "5", "'13:00 PM' is not a valid time"},
        {"12/09/2025", "1:00 XM", "5", "'1:00 XM' is not a valid time"},
    };
    for (const Case& c : cases) {
        // Queued before the step, with a title, an OK button and a stop icon. VerifyDone inside
        // the step shows it was raised by the OK press while the dialog stayed open.
        desktop.prompts.ExpectMessage("Skyhollow", c.message, Answer::Ok, Buttons::Ok, Icon::Stop);
        EXPECT_EQ(Run([&](QDialog& d) {
                      Fill(d, c.date, c.time, c.zone);
                      Press(d, "OKBtn");
                      EXPECT_TRUE(d.isVisible());
                      desktop.prompts.VerifyDone();
                      // Cancel closes the dialog as Rejected, and the copy must then match the
                      // snapshot.
                      Press(d, "CancelBtn");
                  }),
                  QDialog::Rejected)
            << c.message;
        ExpectCopyUnchanged();
    }
}

TEST_F(DateTimeDlgTest, ZoneTakesAtMostThreeTypedCharacters) {
    // Sets a zone of five characters, more than can be typed, to show how the field treats an
    // overlong value.
    SetZone(copy, -12.5f, copy.LocalDateTime);
    Run([](QDialog& d) {
        QLineEdit* zone = Field(d, "UtLtEd");
        ASSERT_EQ(zone->text(), "-12.5");  // a longer value is shown whole
        // end(false) moves the cursor after the last character without selecting, so the backspace
        // removes the final 5.
        zone->end(false);
        Type(zone, "\b");  // and can be shortened
        EXPECT_EQ(zone->text(), "-12.");
        Type(zone, "5");
        // The field already holds four characters, so the typed 5 is refused.
        EXPECT_EQ(zone->text(), "-12.");
        zone->selectAll();
        Type(zone, "-5.5");
        // Typing over a selection also stops at three characters: of -5.5 only -5. is kept.
        EXPECT_EQ(zone->text(), "-5.");
        zone->selectAll();
        Type(zone, "10");
        EXPECT_EQ(zone->text(), "10");
    });
}

}  // namespace
}  // namespace lab
