#include "settings/login_record.h"

#include <gtest/gtest.h>

namespace lab {
namespace {

TEST(StudentId, MadeFromTheFirstNameAsAPlainFolderName) {
    struct Case {
        std::string name1;
        std::string id;
    };
    const Case cases[] = {
        {"Jane Q. Public", "JPublic"},          // initial + text behind the last blank
        {"Maximilian Mustermann", "MMusterm"},  // cut to 8
        {"Bartholomew", "Bartholo"},            // one word: its first 8 characters
        {"Ann", "Ann"},
        {"jane doe", "jdoe"},    // case as typed
        {"Jane ", "J"},          // ending in a blank: the initial alone
        {"../../x", "______x"},  // no way out of the Users folder
        {"..", "__"},
        {"a/b c/d", "ac_d"},
        {"Mary O'Neil_2", "MO_Neil_"},     // cut first, then made safe
        {"J\xF6rg M\xFCller", "JM_ller"},  // Latin-1 letters are not folder-safe
        {"\xC9mile Zola", "_Zola"},
        {"Lee-Ann Smith-Jones", "LSmith-J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name1);
        EXPECT_EQ(MakeStudentId(c.name1), c.id);
    }
}

TEST(InstructorName, ComparedWithoutRegardToCase) {
    for (const char* name : {"Okjjlyuqnu", "okjjlyuqnu", "OKJJLYUQNU", "oKjJlYuQnU"}) {
        EXPECT_TRUE(IsInstructorName(name)) << name;
    }
    for (const char* name : {"", "Okjjlyuqn", "Okjjlyuqnu ", " Okjjlyuqnu", "Okjjlyuqnux"}) {
        EXPECT_FALSE(IsInstructorName(name)) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace lab
