#pragma once
// Word wrapping of help texts and reports for printing: hands a text out line by line, each line
// at most Width characters (a letter of several UTF-8 bytes counts once), cut behind a blank
// where one is found and never inside a letter.

#include <cstdint>
#include <string>
#include <string_view>

namespace lab {

class LineSplitter {
public:
    std::uint8_t Done = 0;       // 1 once the last line has been handed out
    std::uint16_t Position = 0;  // where the last cut was made (bytes taken off Rest)
    std::uint16_t Length = 0;    // length of the text at start (saturated at 65535)
    std::uint16_t Width = 1;     // the longest line wanted (at least 1)
    std::string Rest;            // the text not yet handed out
    std::string Line;            // the line handed out last

    // Starts splitting `text` into lines of at most `width` characters; a width of 0 counts as 1.
    void Init(std::string_view text, std::uint16_t width);

    // The next line. It ends behind the last blank within the first Width characters of Rest
    // (keeping that blank); when that blank is the Width-th character, the blanks following it are
    // skipped as well. A word longer than Width with no blank before it is cut at Width. Done
    // becomes 1 with the last line, also when only skipped blanks remained behind it.
    std::string NextLine();

    // Releases the memory of Rest and Line.
    void Free();
};

}  // namespace lab
