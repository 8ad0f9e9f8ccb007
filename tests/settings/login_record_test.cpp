#include "settings/login_record.h"

#include "foundation/utf8_text.h"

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
        {"Mary O'Neil_2", "MO_Neil_"},  // cut first, then made safe
        // Letters of any script stay; the cut at 8 bytes never splits a character.
        {"Zo\u00EB \u0141ukasz", "Z\u0141ukasz"},
        {"\u0418\u0432\u0430\u043D \u041F\u0435\u0442\u0440\u043E\u0432",
         "\u0418\u041F\u0435\u0442"},
        {"\u0395\u03BB\u03AD\u03BD\u03B7 "
         "\u03A0\u03B1\u03C0\u03B1\u03B4\u03BF\u03C0\u03BF\u03CD\u03BB\u03BF\u03C5",
         "\u0395\u03A0\u03B1\u03C0"},
        {"\u674E\u96F7", "\u674E\u96F7"},
        {"\u674E \u738B\u5C0F\u660E", "\u674E\u738B"},  // the third character would end at 9
        {"O'Brien", "O_Brien"},
        {"Ann \u00BFQu\u00E9?", "A_Qu\u00E9_"},  // Latin-1 signs are not letters
        // A name of an older installation, in Latin-1, is read as such.
        {"J\xF6rg M\xFCller", "JM\u00FCller"},
        {"\xC9mile Zola", "\u00C9Zola"},
        {"Lee-Ann Smith-Jones", "LSmith-J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name1);
        EXPECT_EQ(MakeStudentId(c.name1), c.id);
        EXPECT_TRUE(IsValidUtf8(MakeStudentId(c.name1)));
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
