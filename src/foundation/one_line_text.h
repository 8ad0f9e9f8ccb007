#pragma once
// Texts that go into one field of a line of the program's text files (the login log, the
// measurements file, the recorded-data file, the hot list) or into a text of the options file.

#include <string>
#include <string_view>

namespace lab {

// The text (UTF-8, or an older single-byte text) without its control characters, so that whatever was typed or
// pasted can neither end a line of a file early nor start another. Each run of line breaks and
// tabs (CR, LF, TAB, VT, FF and NEL: U+0085, or the byte 0x85 in a single-byte text) becomes one
// blank; the other control characters (0x00..0x1F, DEL) are dropped. In a single-byte text the
// bytes 0x80..0x9F other than NEL are kept: files of older installations hold typographic quotes
// and dashes there. Letters of any script are kept whole.
std::string OneLineText(std::string_view text);

}  // namespace lab
