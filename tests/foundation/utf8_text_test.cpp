// Texts in any script: fields cut between characters, older Latin-1 files read as Latin-1,
// one-line texts and lower case that keep every letter whole.

#include "foundation/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/lower_text.h"
#include "foundation/one_line_text.h"
#include "foundation/short_string.h"

namespace lab {
namespace {

// Each field keeps the longest start of the text that fits without splitting a character. The
// letter after "Zo" takes two bytes, making four, so a 3-byte field keeps "Zo" and a 5-byte field
// keeps all four bytes. Text that is not UTF-8 is cut at the byte.
TEST(ShortStringTest, ACutTextStaysWholeCharacters) {
    struct Case {
        const char* what;
        std::string text;
        std::string kept3, kept5;  // in fields of 3 and of 5 bytes
    };
    const Case cases[] = {
        {"ASCII is cut at the byte", "abcdef", "abc", "abcde"},
        {"a two-byte letter across the end", "Zo\u00EB\u0141", "Zo", "Zo\u00EB"},
        {"Cyrillic", "\u0418\u0432\u0430\u043D", "\u0418", "\u0418\u0432"},
        {"Chinese, three bytes each", "\u674E\u96F7", "\u674E", "\u674E"},
        {"four bytes", "a\U0001F52D", "a", "a\U0001F52D"},
        {"fits", "\u00E9", "\u00E9", "\u00E9"},
        {"an older Latin-1 text is cut at the byte", "J\xF6rgen", "J\xF6r", "J\xF6rge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShortString<3> three(c.text);
        const ShortString<5> five(c.text);
        EXPECT_EQ(three.str(), c.kept3);
        EXPECT_EQ(five.str(), c.kept5);
        // The first raw byte holds the number of bytes kept.
        EXPECT_EQ(three.Raw()[0], c.kept3.size());
        EXPECT_EQ(Utf8Prefix(c.text, 3), c.kept3);
        // The cut is checked for validity only when the input was valid UTF-8, since the Latin-1
        // case is not valid to begin with.
        if (IsValidUtf8(c.text)) {
            EXPECT_TRUE(IsValidUtf8(three.str()));
            EXPECT_TRUE(IsValidUtf8(five.str()));
        }
    }
}

// A file that is valid UTF-8 passes unchanged; otherwise each line is judged on its own. In a line
// that is not valid UTF-8, including truncated, overlong or surrogate sequences, each byte becomes
// the character of the same number, so the result is always valid UTF-8.
TEST(Utf8TextTest, OlderSingleByteTextIsReadAsLatin1) {
    struct Case {
        const char* what;
        std::string file, read;
    };
    const Case cases[] = {
        {"UTF-8 stays", "Caf\u00E9\r\n\u674E\u96F7\r\n", "Caf\u00E9\r\n\u674E\u96F7\r\n"},
        {"ASCII stays", "B0329+54,1.5\r\n", "B0329+54,1.5\r\n"},
        {"a Latin-1 file", "Caf\xE9\r\nNa\xEFve\r\n", "Caf\u00E9\r\nNa\u00EFve\r\n"},
        {"lines of both, line by line", "Caf\xE9\r\nZo\u00EB\r\n\xC9t\xE9",
         "Caf\u00E9\r\nZo\u00EB\r\n\u00C9t\u00E9"},
        {"a truncated sequence", "a\xC3", "a\u00C3"},
        {"overlong and surrogate forms are no UTF-8", "\xC0\xAF\n\xED\xA0\x80",
         "\u00C0\u00AF\n\u00ED\u00A0\u0080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextFileAsUtf8(c.file), c.read);
        EXPECT_TRUE(IsValidUtf8(TextFileAsUtf8(c.file)));
    }
}

// A byte 0x85 inside a multibyte letter must not be taken as a break. The character U+0085 itself
// and a CR LF pair each become one space, and other control characters are dropped.
TEST(Utf8TextTest, OneLineTextKeepsLettersWhole) {
    struct Case {
        const char* what;
        std::string text, line;
    };
    const Case cases[] = {
        // The second byte of these letters is 0x85, the single-byte NEL.
        {"Cyrillic small kha", "\u041C\u0438\u0445\u0430\u0438\u043B",
         "\u041C\u0438\u0445\u0430\u0438\u043B"},
        {"A with ring", "\u00C5sa", "\u00C5sa"},
        {"NEL of a UTF-8 text is a break", "a\u0085b", "a b"},
        {"breaks between names of any script", "\u674E\u96F7\r\n\u0395\u03BB\u03AD\u03BD\u03B7",
         "\u674E\u96F7 \u0395\u03BB\u03AD\u03BD\u03B7"},
        {"control characters still dropped", "Zo\u00EB\x1b\x07", "Zo\u00EB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OneLineText(c.text), c.line);
    }
}

// Latin, Cyrillic and Greek capitals are lowered and characters without a case stay. An older
// Latin-1 text is lowered byte by byte and stays Latin-1 rather than becoming UTF-8.
TEST(Utf8TextTest, LowerCaseOfAnyAlphabet) {
    struct Case {
        std::string text, lower;
    };
    const Case cases[] = {
        {"MAIN Pulse", "main pulse"},
        {"\u00C9CHO \u00D7 \u00DF", "\u00E9cho \u00D7 \u00DF"},
        {"\u0141UKASZ \u017BAK \u0178", "\u0142ukasz \u017Cak \u00FF"},
        {"\u0418\u0412\u0410\u041D \u0401\u0416", "\u0438\u0432\u0430\u043D \u0451\u0436"},
        {"\u0395\u039B\u0388\u039D\u0397", "\u03B5\u03BB\u03AD\u03BD\u03B7"},
        {"\u674E\u96F7", "\u674E\u96F7"},
        {"MAIN \xC0\xC9\xDE \xD7 \xDF", "main \xE0\xE9\xFE \xD7 \xDF"},  // an older Latin-1 text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LowerText(c.text), c.lower);
    }
}

}  // namespace
}  // namespace lab
