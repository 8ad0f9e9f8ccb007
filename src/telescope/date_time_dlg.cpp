#include "telescope/date_time_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialog_buttons.h"
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/number_format.h"
#include "foundation/text_fields.h"
#include "platform/text_bridge.h"

namespace lab {

namespace {

// The title of the program's general error report.
constexpr char kApplicationTitle[] = "Skyhollow";
// The zone entry takes at most this many typed characters ("-10", "5.5").
constexpr int kZoneTypedLength = 3;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A whole number with leading zeros to `width` digits ("7" -> "07").
std::string ZeroPadded(int value, std::size_t width) {
    std::string text = FormatFixed(0, value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

[[noreturn]] void ThrowNotDate(const std::string& text) {
    throw ConversionError("'" + text + "' is not a valid date");
}
[[noreturn]] void ThrowNotTime(const std::string& text) {
    throw ConversionError("'" + text + "' is not a valid time");
}

// The count of midnight of a date typed as month/day/year ("12/9/2025"). A year of one or two
// digits is one of the 1900s ("12/9/25" is 9 December 1925); other years are typed in full.
double ReadDate(const std::string& text) {
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos;) {
        parts.push_back(Trimmed(rest.substr(0, slash)));
        rest.remove_prefix(slash + 1);
    }
    parts.push_back(Trimmed(rest));
    if (parts.size() != 3) ThrowNotDate(text);
    for (const std::string_view part : parts) {
        if (part.empty() || part.size() > 4 || !std::all_of(part.begin(), part.end(), IsDigit))
            ThrowNotDate(text);
    }
    const int month = StrToInt(parts[0]);
    const int day = StrToInt(parts[1]);
    int year = StrToInt(parts[2]);
    if (parts[2].size() <= 2) year += 1900;
    if (!IsValidDate(year, month, day)) ThrowNotDate(text);
    return EncodeDate(year, month, day);
}

// A local time of day typed in 24-hour form ("17:30:00") or on the 12-hour clock with AM or PM
// in either case ("5:30:00 pm"; "12:15 AM" is a quarter past midnight, "12:15 PM" a quarter past
// noon), as a fraction of a day. A time outside the day is refused rather than moving the date.
long double ReadTimeOfDay(const std::string& text) {
    std::string clock(Trimmed(text));
    std::string marker;
    if (const std::size_t blank = clock.rfind(' '); blank != std::string::npos) {
        const std::string_view word = std::string_view(clock).substr(blank + 1);
        if (std::all_of(word.begin(), word.end(), IsLetter)) {
            std::transform(word.begin(), word.end(), std::back_inserter(marker),
                           [](char c) { return static_cast<char>(c & ~0x20); });
            clock.resize(blank);
        }
    }
    if (!marker.empty() && marker != "AM" && marker != "PM") ThrowNotTime(text);

    long double day = ParseTimeOfDay(clock);
    if (marker.empty()) {
        if (day < 0 || day >= 1) ThrowNotTime(text);
        return day;
    }
    if (day < 0 || day >= 13.0L / 24) ThrowNotTime(text);
    if (day >= 0.5L) day -= 0.5L;  // 12 o'clock begins the half day
    if (marker == "PM") day += 0.5L;
    return day;
}

// One count of a date and a time of day. Counts before 30 December 1899 are negative and their
// time of day runs away from zero.
double DateAndTime(double date, long double timeOfDay) {
    return static_cast<double>(date < 0 ? date - timeOfDay : date + timeOfDay);
}

std::string DateText(double count) {
    const CalendarDate date = DecodeDate(count);
    return ZeroPadded(date.Month, 2) + "/" + ZeroPadded(date.Day, 2) + "/" +
           ZeroPadded(date.Year, 4);
}

std::string TimeText(double count) {
    const ClockTime time = DecodeTime(count);
    return ZeroPadded(time.Hour, 2) + ":" + ZeroPadded(time.Minute, 2) + ":" +
           ZeroPadded(time.Second, 2);
}

}  // namespace

TDateTimeDlg::TDateTimeDlg(Platform& platform, StationTime& dialogTime, QWidget* parent)
    : QDialog(parent), platform_(platform), dialogTime_(dialogTime) {
    setWindowTitle(QStringLiteral("Set Date/Time"));

    dateEd_ = new QLineEdit(this);
    dateEd_->setObjectName(QStringLiteral("DateEd"));
    dateEd_->setToolTip(
        QStringLiteral("Enter full year (ex., \"2000\") for years > 1999 or < 1900."));
    timeEd_ = new QLineEdit(this);
    timeEd_->setObjectName(QStringLiteral("TimeEd"));
    timeEd_->setToolTip(QStringLiteral("Specify AM/PM, or use 24 hr format."));
    utLtEd_ = new QLineEdit(this);
    utLtEd_->setObjectName(QStringLiteral("UtLtEd"));
    utLtEd_->setToolTip(QStringLiteral("UT minus local (Zone) time in hours"));
    utLtEd_->setFixedWidth(64);
    connect(utLtEd_, &QLineEdit::textEdited, this, &TDateTimeDlg::UtLtEdEdited);

    auto* grid = new QGridLayout;
    const auto addRow = [this, grid](int row, const QString& caption, QLineEdit* field,
                                     const QString& format) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (!format.isEmpty()) grid->addWidget(new QLabel(format, this), row, 2);
    };
    addRow(0, QStringLiteral("Date"), dateEd_, QStringLiteral("MM/DD/YY(YY)"));
    addRow(1, QStringLiteral("Local Time"), timeEd_, QStringLiteral("HH:MM:SS"));
    addRow(2, QStringLiteral("Local Time Difference"), utLtEd_, QString());
    grid->setColumnStretch(1, 1);

    QHBoxLayout* buttons = OkCancelRow(this, QStringLiteral("OK"), QStringLiteral("Cancel"), true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(340);
}

void TDateTimeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TDateTimeDlg::FormActivate() {
    dateEd_->setText(ToQt(DateText(dialogTime_.LocalDateTime)));
    timeEd_->setText(ToQt(TimeText(dialogTime_.LocalDateTime)));
    zoneText_ = ToQt(FormatFixed(1, dialogTime_.ZoneDays * 24));
    utLtEd_->setText(zoneText_);
    dateEd_->setFocus();
    dateEd_->selectAll();
}

void TDateTimeDlg::UtLtEdEdited(const QString& text) {
    // Typing stops at the limit; deleting from a longer shown value is always allowed.
    if (text.size() > kZoneTypedLength && text.size() > zoneText_.size()) {
        const qsizetype cursor = utLtEd_->cursorPosition() - (text.size() - zoneText_.size());
        utLtEd_->setText(zoneText_);
        utLtEd_->setCursorPosition(static_cast<int>(std::max<qsizetype>(cursor, 0)));
        return;
    }
    zoneText_ = text;
}

void TDateTimeDlg::OKBtnClick() {
    try {
        const double date = ReadDate(FromQt(dateEd_->text()));
        const long double timeOfDay = ReadTimeOfDay(FromQt(timeEd_->text()));
        const long double zoneHours = StrToReal(FromQt(utLtEd_->text()));
        dialogTime_.ZoneDays = zoneHours / 24;
        SetFromDateTime(dialogTime_, DateAndTime(date, timeOfDay));
    } catch (const ConversionError& error) {
        platform_.prompts.Message(kApplicationTitle, error.what(), Buttons::Ok, Icon::Stop);
        return;
    }
    accept();
}

}  // namespace lab
