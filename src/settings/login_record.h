#pragma once
// The lab group that is logged in: up to four student names, their laboratory table and the
// short group identifier that names the group's own folder. Plain value, copied whole.

#include <string>
#include <string_view>

#include "foundation/short_string.h"

namespace lab {

struct LoginRecord {
    ShortString<40> Name1;  // "Firstname...Lastname" as typed
    ShortString<40> Name2;
    ShortString<40> Name3;
    ShortString<40> Name4;
    ShortString<4> Table;      // laboratory table number
    ShortString<8> StudentId;  // group identifier, a plain folder name
};

// The group confirmed an empty login.
inline constexpr std::string_view kNoLoginName = "*** Student Did Not Log In Properly ***";
inline constexpr std::string_view kNoLoginId = "NOLOG";
// Nobody logs in when the exercise runs without login (demonstration mode).
inline constexpr std::string_view kDemoName = "Demonstration";
inline constexpr std::string_view kDemoId = "DEMO";
// The first name that leads on to the instructor password and the options.
inline constexpr std::string_view kInstructorName = "Okjjlyuqnu";

// True when the name is the instructor's, whatever the letter case.
bool IsInstructorName(std::string_view name);

// Marks the record as an empty login that the group confirmed.
void SetNoLogin(LoginRecord& login);
// Marks the record as the demonstration user.
void SetDemonstration(LoginRecord& login);

// The group identifier made from the first student's name: with a blank in the name, its first
// character followed by the text behind its last blank, else the name itself; cut to 8
// characters, case kept. Every character other than an ASCII letter, digit, "-" or "_" then
// becomes "_", so that the identifier is always a harmless folder name ("../../x" gives
// "______x"; "Jörg" gives "J_rg").
std::string MakeStudentId(const std::string& name1);

}  // namespace lab
