#pragma once
// Texts that go into one field of a line of the program's text files (the login log, the
// measurements file, the recorded-data file, the hot list) or into a text of the options file.

#include <string>
#include <string_view>

namespace lab {

// The single-byte (Latin-1) text without its control characters, so that whatever was typed or
// pasted can neither end a line of a file early nor start another. Each run of line breaks and
// tabs (CR, LF, TAB, VT, FF and NEL, 0x85) becomes one blank; the other control characters
// (0x00..0x1F, DEL) are dropped. Bytes 0x80..0x9F other than NEL are kept: files of older
// installations hold typographic quotes and dashes there.
std::string OneLineText(std::string_view text);

}  // namespace lab
