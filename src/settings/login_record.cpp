#include "settings/login_record.h"

#include <algorithm>
#include <string_view>

#include "foundation/utf8_text.h"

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

std::string MakeStudentId(const std::string& name) {
    const std::string name1 = TextAsUtf8(name);
    std::string id;
    const std::size_t lastBlank = name1.rfind(' ');
    if (lastBlank == std::string::npos) {
        id = name1;
    } else {
        // The first character of the first name, whatever its length in bytes.
        id = name1.substr(0, std::max<std::size_t>(Utf8SequenceLength(name1), 1)) +
             name1.substr(lastBlank + 1);
    }
    id = Utf8Prefix(id, kStudentIdLength);
    // Letters of any script stay; ASCII punctuation, controls and the Latin-1 signs and blanks
    // (U+0080..U+00BF) are not safe in a folder name and become '_', one for each character.
    std::string safe;
    std::string_view rest = id;
    while (!rest.empty()) {
        const std::size_t n = std::max<std::size_t>(Utf8SequenceLength(rest), 1);
        const auto lead = static_cast<unsigned char>(rest[0]);
        if (n == 1) {
            safe += IsFolderNameCharacter(rest[0]) ? rest[0] : '_';
        } else if (lead == 0xC2) {
            safe += '_';
        } else {
            safe += rest.substr(0, n);
        }
        rest.remove_prefix(n);
    }
    return safe;
}

}  // namespace lab
