#include "settings/login_record.h"

#include <algorithm>

namespace lab {

namespace {

constexpr std::size_t kStudentIdLength = 8;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsFolderNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

}  // namespace

bool IsInstructorName(std::string_view name) {
    return std::equal(name.begin(), name.end(), kInstructorName.begin(), kInstructorName.end(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

void SetNoLogin(LoginRecord& login) {
    login.Name1 = kNoLoginName;
    login.StudentId = kNoLoginId;
}

void SetDemonstration(LoginRecord& login) {
    login.Name1 = kDemoName;
    login.StudentId = kDemoId;
}

std::string MakeStudentId(const std::string& name1) {
    std::string id;
    const std::size_t lastBlank = name1.rfind(' ');
    if (lastBlank == std::string::npos) {
        id = name1;
    } else {
        id = name1.substr(0, 1) + name1.substr(lastBlank + 1);
    }
    if (id.size() > kStudentIdLength) id.resize(kStudentIdLength);
    std::replace_if(
        id.begin(), id.end(), [](char c) { return !IsFolderNameCharacter(c); }, '_');
    return id;
}

}  // namespace lab
