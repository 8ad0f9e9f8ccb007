#pragma once
// The login log: a plain text file to which every login period appends one login record when it
// begins and one logout record, with the elapsed time, when it ends. Lines end in CR LF.

#include <string>

#include "foundation/station_time.h"
#include "platform/clock.h"
#include "settings/login_record.h"

namespace lab {

class LogFileObj {
public:
    // `clock` gives "now" as the computer's local date-time count; it must outlive the object.
    explicit LogFileObj(const Clock& clock) : clock_(clock) {}

    // Begins a login period now. `login` is not owned and must outlive the object; without it,
    // or without a path, nothing is written.
    void Init(const std::string& exercise, const std::string& logPath, const LoginRecord* login);

    // Append the login and the logout record. Each is written at most once per period; a log
    // that can be neither appended to nor created is passed over without a message, its result
    // kept in LastError. A write that fails after the log was opened sets WriteFailed, for the
    // caller to report.
    void WriteLogin();
    void WriteLogout();

    const std::string& Exercise() const { return exercise_; }
    const std::string& LogPath() const { return logPath_; }
    const StationTime& Started() const { return started_; }  // local date and time of the start
    double StartDay() const { return startDay_; }            // the same as a date-time count
    bool LoginWritten() const { return loginWritten_; }
    bool LogoutWritten() const { return logoutWritten_; }
    int LastError() const { return lastError_; }  // input/output result code, 0 = success
    // True when the last record could not be written whole although the log was opened (a disk
    // that ran full): the log may end in part of that record.
    bool WriteFailed() const { return writeFailed_; }

private:
    std::string NameLines() const;
    // Appends the text to the log; true when all of it was written.
    bool Append(const std::string& text);

    const Clock& clock_;
    std::string exercise_;
    std::string logPath_;
    const LoginRecord* login_ = nullptr;
    StationTime started_;
    double startDay_ = 0;
    bool loginWritten_ = false;
    bool logoutWritten_ = false;
    int lastError_ = 0;
    bool writeFailed_ = false;
};

// The log's path: a file name without a folder part lies in the user folder (which ends in
// "/"); one with a folder part is used as it stands.
std::string LogPathFor(const std::string& logFileName, const std::string& userFolder);

}  // namespace lab
