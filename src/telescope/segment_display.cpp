/*
 * Turns a time in hours or an angle in degrees into display digits, paints them from the shared
 * digit pictures onto an offscreen image, and gives screen readers the same reading.
 * SplitTimeDigits and SplitAngleDigits do the rounding. The two Draw methods compare the result
 * with the caller's DigitCache, repaint the hour or degree pair and the minute pair only when they
 * differ, and always repaint the seconds and separators. They then store the new values in the
 * cache and ask for a repaint. paintEvent only copies the finished image to the widget.
 */
#include "telescope/segment_display.h"

#include <QPainter>

#include "foundation/number_format.h"
#include "foundation/sexagesimal.h"

namespace lab {

namespace {
constexpr int kHeight = 42;
constexpr int kTop = 1;

// Two digits as the display draws them.
QString TwoDigits(std::int32_t value) {
    // The % 100 keeps the text at two digits, as the picture pair shows it: 123 reads "23", the
    // same as the digits (123/10)%10 and 123%10.
    return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

// Singular only for exactly 1: "1 minute", but "0 minutes" and "2 minutes".
QString Count(std::int32_t value, const char* unit) {
    return QStringLiteral("%1 %2%3")
        .arg(value)
        .arg(QLatin1String(unit))
        .arg(value == 1 ? QString() : QStringLiteral("s"));
}
}  // namespace

TimeDigits SplitTimeDigits(long double hours, bool withTenths) {
    const DmsParts parts = SplitSexagesimalRounded(hours, withTenths ? 1 : 0);
    TimeDigits d{parts.Degrees, parts.Minutes, 0, 0};
    if (withTenths) {
        const long double whole = WholePart(parts.Seconds);
        d.seconds = static_cast<std::int32_t>(whole);
        // Tenths come from the leftover fraction. For 12.3 s, whole is 12 and 0.3 × 10 rounds to
        // 3.
        d.tenths = static_cast<std::int32_t>(RoundHalfEven((parts.Seconds - whole) * 10));
        if (d.tenths == 10) {  // 12.96 s shows as 13 s and tenths 0
            d.seconds += 1;
            d.tenths = 0;
        }
    } else {
        d.seconds = static_cast<std::int32_t>(RoundHalfEven(parts.Seconds));
    }
    return d;
}

AngleDigits SplitAngleDigits(long double degrees) {
    const DmsParts parts = SplitSexagesimalRounded(degrees, 0);
    return AngleDigits{parts.Sign, parts.Degrees, parts.Minutes,
                       static_cast<std::int32_t>(RoundHalfEven(parts.Seconds))};
}

// Starts all black, so a position whose picture is missing stays black until a loaded picture is
// drawn there.
SegmentDisplay::SegmentDisplay(int width, const DigitPictures& digits, QWidget* parent)
    : QWidget(parent), digits_(digits), image_(width, kHeight, QImage::Format_RGB32) {
    image_.fill(Qt::black);
    setFixedSize(width, kHeight);
}

void SegmentDisplay::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    setAccessibleDescription(QString());
}

void SegmentDisplay::Tell(const QString& reading, const QString& spoken) {
    setAccessibleName(caption_.isEmpty() ? reading : caption_ + QLatin1Char(' ') + reading);
    setAccessibleDescription(spoken);
}

// `picture` must be 0..13, a digit or one of the DigitPicture values. A null picture is skipped,
// so whatever was drawn at `x` before remains.
void SegmentDisplay::Put(int x, int picture) {
    const QImage& source = digits_[static_cast<std::size_t>(picture)];
    if (source.isNull()) return;
    QPainter painter(&image_);
    painter.drawImage(x, kTop, source);
}

void SegmentDisplay::DrawTimeDigits(bool withTenths, DigitCache& cache, long double hours) {
    const TimeDigits d = SplitTimeDigits(hours, withTenths);
    // On the first draw, and after ResetDigitCache, the cache holds 361 and 61. No reading equals
    // those, so both pairs are painted.
    if (d.hours != cache.whole) {
        Put(1, (d.hours / 10) % 10);
        Put(22, d.hours % 10);
    }
    if (d.minutes != cache.minutes) {
        Put(49, d.minutes / 10);
        Put(70, d.minutes % 10);
    }
    Put(98, d.seconds / 10);
    Put(120, d.seconds % 10);
    Put(44, kColon);
    Put(92, kColon);
    if (withTenths) {
        Put(141, kPeriod);
        Put(146, d.tenths);
    }
    cache.whole = d.hours;
    cache.minutes = d.minutes;
    // Keeps the tenths as a fraction: 12 s with tenths 3 is stored as 12.3.
    cache.seconds = d.seconds + d.tenths / 10.0L;
    QString reading = TwoDigits(d.hours) + ':' + TwoDigits(d.minutes) + ':' + TwoDigits(d.seconds);
    // Only a bare "1" is spoken as "second"; "1.0" and "0.5" take "seconds".
    QString seconds = QString::number(d.seconds % 100);
    if (withTenths) {
        reading += QStringLiteral(".%1").arg(d.tenths);
        seconds += QStringLiteral(".%1").arg(d.tenths);
    }
    Tell(reading, Count(d.hours % 100, "hour") + ' ' + Count(d.minutes, "minute") + ' ' + seconds +
                      (seconds == QStringLiteral("1") ? " second" : " seconds"));
    update();
}

void SegmentDisplay::DrawAngleDigits(DigitCache& cache, long double degrees) {
    const AngleDigits d = SplitAngleDigits(degrees);
    const auto sign = static_cast<std::uint8_t>(d.sign);
    // The sign is cached as a byte, so -1 is stored as 255 and never equals the initial 2. Signs 0
    // and +1 both show the blank picture.
    if (sign != cache.sign) Put(1, d.sign < 0 ? kMinus : kBlank);
    if (d.degrees != cache.whole) {
        Put(26, (d.degrees / 10) % 10);
        Put(47, d.degrees % 10);
    }
    if (d.minutes != cache.minutes) {
        Put(74, d.minutes / 10);
        Put(95, d.minutes % 10);
    }
    Put(123, d.seconds / 10);
    Put(145, d.seconds % 10);
    Put(69, kColon);
    Put(117, kColon);
    cache.sign = sign;
    cache.whole = d.degrees;
    cache.minutes = d.minutes;
    cache.seconds = d.seconds;
    const QString minus = d.sign < 0 ? QStringLiteral("-") : QString();
    Tell(minus + TwoDigits(d.degrees) + ':' + TwoDigits(d.minutes) + ':' + TwoDigits(d.seconds),
         (d.sign < 0 ? QStringLiteral("minus ") : QString()) + Count(d.degrees % 100, "degree") +
             ' ' + Count(d.minutes, "minute") + ' ' + Count(d.seconds, "second"));
    update();
}

void SegmentDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

}  // namespace lab
