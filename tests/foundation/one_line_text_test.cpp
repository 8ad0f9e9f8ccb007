/*
 * Checks that OneLineText turns any typed or pasted text into a single line. Each run of line
 * breaks and tabs becomes one blank, control characters such as escape, bell, backspace, delete
 * and the zero byte are dropped, and Latin-1 letters and Windows quotes and dashes are kept. A
 * dropped character inside a run of breaks does not split the run.
 */
#include "foundation/one_line_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text_lines.h"

namespace lab {
namespace {

TEST(OneLineTextTest, NoTypedTextStartsAnotherLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"plain text stays", "B0329+54 'bright'", "B0329+54 'bright'"},
        {"Latin-1 letters stay", "J\xF6rg M\xFCller", "J\xF6rg M\xFCller"},
        {"Windows quotes and dashes of older files stay", "\x93ok\x94 \x96 x", "\x93ok\x94 \x96 x"},
        {"CR LF between names is one blank", "Ann\r\nLee", "Ann Lee"},
        {"a lone CR or LF", "a\rb\nc", "a b c"},
        {"tabs of a copied table row", "Ann\tLee\t7", "Ann Lee 7"},
        {"a run of breaks is one blank", "a\r\n\r\n\t\vb\f", "a b "},
        {"next line (NEL)",
         "a\x85"
         "b",
         "a b"},
        {"escape, bell, backspace and delete are dropped", "a\x1b[2Jb\x07\x08\x7F", "a[2Jb"},
        {"a zero byte is dropped", std::string("a\0b", 3), "ab"},
        {"dropped characters inside a run of breaks", "a\r\x1b\nb", "a b"},
        {"the pasted example", "a\r\nb\tc\x1b", "a b c"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        const std::string line = OneLineText(c.text);
        EXPECT_EQ(line, c.line) << c.what;
        // With CR LF appended, the result must split into exactly one line through
        // SplitTextFileLines.
        EXPECT_EQ(SplitTextFileLines(line + "\r\n").size(), 1u) << c.what;
        for (const char ch : line) {
            const auto u = static_cast<unsigned char>(ch);
            // Every byte left must be printable: at least 0x20, and neither 0x7F nor the next-line
            // byte 0x85.
            EXPECT_TRUE(u >= 0x20 && u != 0x7F && u != 0x85) << c.what << ": " << int(u);
        }
    }
}

}  // namespace
}  // namespace lab
