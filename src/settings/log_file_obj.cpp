#include "settings/log_file_obj.h"

#include "foundation/io_error.h"
#include "foundation/number_format.h"
#include "foundation/one_line_text.h"
#include "foundation/safe_file.h"
#include "foundation/sexagesimal.h"

namespace lab {

namespace {

constexpr const char* kLineEnd = "\r\n";

// " 9:05:03.25" or "14:05:03.25": hours two characters wide, seconds to two places; seconds
// that round to 60 carry into the minutes.
std::string LogTimeText(long double hours) {
    return FormatDms(2, ":", ":", "", hours).substr(2);
}

std::string ClockText(const TimeOfDay& tod) {
    return LogTimeText(tod.Hour + tod.Minute / 60.0L + tod.Second / 3600.0L);
}

// The length of a login period: "1Days,  2:03:04.50", or " 2:03:04.50" under a day. A clock
// that was set back during the period gives a minus sign in front ("-0:10:00.00").
std::string ElapsedText(long double days) {
    const bool negative = days < 0;
    const DayParts parts = SplitDayFraction(negative ? -days : days);  // adds 0.0001 s
    std::string text;
    if (parts.days != 0) text = FormatFixed(0, parts.days) + "Days, ";
    text += LogTimeText(parts.hours + parts.minutes / 60.0L + parts.seconds / 3600.0L);
    if (negative) {
        if (text[0] == ' ') {
            text[0] = '-';
        } else {
            text.insert(0, 1, '-');
        }
    }
    return text;
}

// One line of a record; nothing in the value can end the line early.
std::string Line(const std::string& label, const std::string& value) {
    return label + OneLineText(value) + kLineEnd;
}

}  // namespace

void LogFileObj::Init(const std::string& exercise, const std::string& logPath,
                      const LoginRecord* login) {
    exercise_ = exercise;
    logPath_ = logPath;
    login_ = login;
    startDay_ = clock_.Now();
    started_ = StationTime{};
    SetToNow(started_, startDay_);
    loginWritten_ = false;
    logoutWritten_ = false;
    lastError_ = io::Ok;
    writeFailed_ = false;
}

std::string LogFileObj::NameLines() const {
    return Line("Name1: ", login_->Name1.str()) + Line("Name2: ", login_->Name2.str()) +
           Line("Name3: ", login_->Name3.str()) + Line("Name4: ", login_->Name4.str()) +
           Line("Table: ", login_->Table.str());
}

void LogFileObj::WriteLogin() {
    if (loginWritten_ || login_ == nullptr || logPath_.empty()) return;
    const std::string record =
        Line("Login: ", exercise_) + Line("Date: ", ShortDateText(started_)) +
        Line("Time: ", ClockText(started_.Local)) + NameLines() + Line("EndLogin: ", exercise_);
    if (Append(record)) loginWritten_ = true;
}

void LogFileObj::WriteLogout() {
    if (logoutWritten_ || login_ == nullptr || logPath_.empty()) return;
    const double nowDay = clock_.Now();
    StationTime now;
    SetToNow(now, nowDay);
    const std::string record =
        Line("Logout: ", exercise_) + Line("Date: ", ShortDateText(now)) +
        Line("Time: ", ClockText(now.Local)) + NameLines() +
        Line("Elapsed Time: ", ElapsedText(static_cast<long double>(nowDay) - startDay_)) +
        Line("EndLogout: ", exercise_);
    if (Append(record)) logoutWritten_ = true;
}

bool LogFileObj::Append(const std::string& text) {
    // Appends to the log, creating it when it is missing; an existing log is never truncated.
    const AppendResult result = AppendToFile(logPath_, text);
    lastError_ = result.code;
    writeFailed_ = result.opened && result.code != io::Ok;
    return result.code == io::Ok;
}

std::string LogPathFor(const std::string& logFileName, const std::string& userFolder) {
    if (logFileName.find('/') != std::string::npos) return logFileName;
    return userFolder + logFileName;
}

}  // namespace lab
