/*
 * Checks the segment readout used for times and angles: how values are split into digits with
 * carries, where each digit picture lands in the drawn image, what the redraw cache skips, and the
 * text given to screen readers. The pictures are loaded from bitmap files into a DigitPictures
 * array, digits 0 to 9 first and then blank, colon, period and minus. A display is built with a
 * width and those pictures. Each draw call takes a DigitCache that records what was last drawn,
 * and Shows compares a region of the display's image with one picture.
 */
#include "telescope/segment_display.h"

#include <gtest/gtest.h>

namespace lab {
namespace {

// The program's own digit pictures from the program folder's source.
DigitPictures LoadDigits() {
    DigitPictures digits;
    for (int n = 0; n < 10; ++n) {
        // Each picture is converted to 32-bit RGB, so every picture has the same pixel format
        // before it is drawn and compared.
        digits[static_cast<std::size_t>(n)] = QImage(QString(LAB_DATA_DIR "/Digit_%1.bmp").arg(n))
                                                  .convertToFormat(QImage::Format_RGB32);
    }
    const char* others[] = {"blank", "colon", "period", "minus"};
    for (std::size_t i = 0; i < 4; ++i) {
        digits[10 + i] = QImage(QString(LAB_DATA_DIR "/%1.bmp").arg(others[i]))
                             .convertToFormat(QImage::Format_RGB32);
    }
    return digits;
}

// True when the display shows that picture with its top-left corner at (x, 1).
bool Shows(const SegmentDisplay& display, const QImage& picture, int x) {
    // Every picture sits at row 1, so only x varies; copy cuts out a region exactly the picture's
    // size.
    const QImage shown = display.Image().copy(x, 1, picture.width(), picture.height());
    return shown == picture;
}

TEST(SegmentDigits, SplitsWithCarries) {
    struct Case {
        long double hours;
        bool tenths;
        TimeDigits expected;
    };
    // Row 1: with tenths, 12.96 s rounds to 13.0, the ten tenths carry into the seconds, and the
    // result is 12:34:13.0. Without tenths the seconds round whole: 9.6 becomes 10, and 59.7
    // carries through the minutes and hours to 24:00:00, which is not wrapped to 0.
    const Case cases[] = {
        {12 + 34 / 60.0L + 12.96L / 3600, true, {12, 34, 13, 0}},  // tenths round up to 10
        {12 + 34 / 60.0L + 12.94L / 3600, true, {12, 34, 12, 9}},
        {23 + 59 / 60.0L + 59.97L / 3600, true, {24, 0, 0, 0}},  // carries through the hour
        {7 + 5 / 60.0L + 9.6L / 3600, false, {7, 5, 10, 0}},
        {23 + 59 / 60.0L + 59.7L / 3600, false, {24, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const TimeDigits d = SplitTimeDigits(c.hours, c.tenths);
        EXPECT_EQ(d.hours, c.expected.hours);
        EXPECT_EQ(d.minutes, c.expected.minutes);
        EXPECT_EQ(d.seconds, c.expected.seconds);
        EXPECT_EQ(d.tenths, c.expected.tenths);
    }
    // Zero has sign 0, not +1. A negative angle has sign -1 and its digits hold the size, so -1
    // arcsecond is sign -1 with seconds 1.
    EXPECT_EQ(SplitAngleDigits(0).sign, 0);
    EXPECT_EQ(SplitAngleDigits(-1 / 3600.0L).sign, -1);
    EXPECT_EQ(SplitAngleDigits(-1 / 3600.0L).seconds, 1);
}

TEST(SegmentDisplay, DrawsTheRightAscensionWithTenths) {
    const DigitPictures digits = LoadDigits();
    ASSERT_FALSE(digits[0].isNull());
    SegmentDisplay display(170, digits, nullptr);
    DigitCache cache;
    display.DrawTimeDigits(true, cache, 3 + 32 / 60.0L + 59.4L / 3600);  // 03:32:59.4
    // Pairs of x offset and picture index for 03:32:59.4, left to right, with a colon or period
    // picture between the digit pairs.
    const std::pair<int, int> expected[] = {{1, 0},         {22, 3},      {44, kColon}, {49, 3},
                                            {70, 2},        {92, kColon}, {98, 5},      {120, 9},
                                            {141, kPeriod}, {146, 4}};
    for (const auto& [x, picture] : expected) {
        EXPECT_TRUE(Shows(display, digits[static_cast<std::size_t>(picture)], x)) << x;
    }
}

TEST(SegmentDisplay, RedrawsHoursAndMinutesOnlyWhenTheyChange) {
    const DigitPictures digits = LoadDigits();
    SegmentDisplay display(142, digits, nullptr);
    DigitCache cache;
    display.DrawTimeDigits(false, cache, 10.5L);  // 10:30:00
    // Scribble over the hour digits: an unchanged hour is not drawn again, so the scribble stays.
    QImage& image = const_cast<QImage&>(display.Image());
    image.setPixel(5, 5, qRgb(1, 2, 3));
    display.DrawTimeDigits(false, cache, 10.5L + 1 / 3600.0L);  // 10:30:01
    // The mark survives, while the seconds still change: the last digit at x 120 now shows 1.
    EXPECT_EQ(display.Image().pixel(5, 5), qRgb(1, 2, 3));
    EXPECT_TRUE(Shows(display, digits[1], 120));
    // 11:30 changes the hour, so both hour digits are drawn with 1, covering the mark.
    display.DrawTimeDigits(false, cache, 11.5L);  // a new hour is drawn
    EXPECT_TRUE(Shows(display, digits[1], 1));
    EXPECT_TRUE(Shows(display, digits[1], 22));
    // A reset cache draws everything again.
    image.setPixel(5, 5, qRgb(1, 2, 3));
    // After a reset the next draw repaints the hour even though it is still 11, covering the mark
    // set again just above.
    ResetDigitCache(cache);
    display.DrawTimeDigits(false, cache, 11.5L);
    EXPECT_TRUE(Shows(display, digits[1], 1));
}

TEST(SegmentDisplay, DeclinationSign) {
    const DigitPictures digits = LoadDigits();
    SegmentDisplay display(170, digits, nullptr);
    DigitCache cache;
    display.DrawAngleDigits(cache, 0);
    // Zero shows the blank picture in the sign place, not a plus.
    EXPECT_TRUE(Shows(display, digits[kBlank], 1));
    display.DrawAngleDigits(cache, -1 / 3600.0L);  // minus one arcsecond
    EXPECT_TRUE(Shows(display, digits[kMinus], 1));
    // The seconds pair at 123 and 145 shows 0 1 for one arcsecond.
    EXPECT_TRUE(Shows(display, digits[0], 123));
    EXPECT_TRUE(Shows(display, digits[1], 145));
    display.DrawAngleDigits(cache, 54 + 34 / 60.0L + 43 / 3600.0L);  // +54:34:43
    EXPECT_TRUE(Shows(display, digits[kBlank], 1));
    // Angle digits start at x 26, to the right of the sign at x 1, whereas time digits start at x
    // 1.
    const std::pair<int, int> expected[] = {{26, 5}, {47, 4},       {69, kColon}, {74, 3},
                                            {95, 4}, {117, kColon}, {123, 4},     {145, 3}};
    for (const auto& [x, picture] : expected) {
        EXPECT_TRUE(Shows(display, digits[static_cast<std::size_t>(picture)], x)) << x;
    }
}

// The reading a screen reader gets is the one drawn, carries and rounding included, also where
// the hour and minute digits were not drawn again.
TEST(SegmentDisplay, AccessibleTextFollowsTheDigitsDrawn) {
    const DigitPictures digits = LoadDigits();
    struct Case {
        const char* caption;
        bool angle;
        bool tenths;
        long double value;  // hours or degrees
        const char* name;
        const char* description;
    };
    // Rows 1 and 2 differ only in the seconds, so the second draw keeps the hour and minute digits
    // from the first. Unit words are singular for a count of 1, but 'seconds' stays plural when
    // tenths are shown, as in 1.0 seconds. A negative angle reads 'minus' in the description and
    // '-' in the name.
    const Case cases[] = {
        {"Universal Time", false, false, 10 + 18 / 60.0L + 11 / 3600.0L, "Universal Time 10:18:11",
         "10 hours 18 minutes 11 seconds"},
        {"Universal Time", false, false, 10 + 18 / 60.0L + 12 / 3600.0L, "Universal Time 10:18:12",
         "10 hours 18 minutes 12 seconds"},
        {"Local Sidereal Time", false, false, 23 + 59 / 60.0L + 59.7L / 3600,
         "Local Sidereal Time 24:00:00", "24 hours 0 minutes 0 seconds"},
        {"Right Ascension", false, true, 3 + 32 / 60.0L + 59.4L / 3600,
         "Right Ascension 03:32:59.4", "3 hours 32 minutes 59.4 seconds"},
        {"Right Ascension", false, true, 1 + 1 / 60.0L + 1 / 3600.0L, "Right Ascension 01:01:01.0",
         "1 hour 1 minute 1.0 seconds"},
        {"Declination", true, false, 54 + 34 / 60.0L + 43 / 3600.0L, "Declination 54:34:43",
         "54 degrees 34 minutes 43 seconds"},
        {"Declination", true, false, -(5 + 12 / 60.0L), "Declination -05:12:00",
         "minus 5 degrees 12 minutes 0 seconds"},
        {"Declination", true, false, -1 / 3600.0L, "Declination -00:00:01",
         "minus 0 degrees 0 minutes 1 second"},
    };
    SegmentDisplay display(170, digits, nullptr);
    DigitCache cache;  // one display drawn again and again, as on the console
    for (const Case& c : cases) {
        // The caption becomes the start of the accessible name, before the digits drawn.
        display.SetCaption(c.caption);
        if (c.angle) {
            display.DrawAngleDigits(cache, c.value);
        } else {
            display.DrawTimeDigits(c.tenths, cache, c.value);
        }
        EXPECT_EQ(display.accessibleName().toStdString(), c.name);
        EXPECT_EQ(display.accessibleDescription().toStdString(), c.description) << c.name;
    }
}

}  // namespace
}  // namespace lab
