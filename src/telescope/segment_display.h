#pragma once
// The console's seven-segment displays: UT and LST (142 x 42), right ascension and declination
// (170 x 42), drawn from the digit pictures. Hours (degrees) and minutes are redrawn only when
// they change; seconds, tenths and colons on every draw.

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

namespace lab {

// The last drawn state of one display; values no display can hold force a full redraw.
struct DigitCache {
    std::uint8_t sign = 2;
    std::int32_t whole = 361;
    std::int32_t minutes = 61;
    long double seconds = 61.0L;
};

inline void ResetDigitCache(DigitCache& cache) {
    cache = DigitCache{};
}

// The digit pictures: 0..9, then blank, colon, period and minus.
using DigitPictures = std::array<QImage, 14>;
enum DigitPicture { kBlank = 10, kColon = 11, kPeriod = 12, kMinus = 13 };

// What a time display shows: hours, minutes, whole seconds and (for right ascension) tenths.
struct TimeDigits {
    std::int32_t hours;
    std::int32_t minutes;
    std::int32_t seconds;
    std::int32_t tenths;
};
TimeDigits SplitTimeDigits(long double hours, bool withTenths);

// What the declination display shows: the sign (-1, 0, +1), degrees, minutes, whole seconds.
struct AngleDigits {
    std::int8_t sign;
    std::int32_t degrees;
    std::int32_t minutes;
    std::int32_t seconds;
};
AngleDigits SplitAngleDigits(long double degrees);

// A screen reader hears what a display shows: its accessible name is the caption and the reading
// ("Universal Time 10:18:11", "Declination -05:12:00"), its description the reading in words
// ("10 hours 18 minutes 11 seconds"); both follow every draw.
class SegmentDisplay : public QWidget {
public:
    SegmentDisplay(int width, const DigitPictures& digits, QWidget* parent);

    // The caption of the display on the console ("Universal Time").
    void SetCaption(const QString& caption);

    void DrawTimeDigits(bool withTenths, DigitCache& cache, long double hours);
    void DrawAngleDigits(DigitCache& cache, long double degrees);

    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Put(int x, int picture);
    void Tell(const QString& reading, const QString& spoken);

    const DigitPictures& digits_;
    QImage image_;
    QString caption_;
};

}  // namespace lab
