#pragma once
// Lower case for the program's searches, without regard to the desktop's locale.

#include <string>
#include <string_view>

namespace lab {

// The text in lower case. UTF-8 text is lowered character by character for the Latin, Greek and
// Cyrillic alphabets (other characters stay as they are); a text that is not valid UTF-8 is an
// older single-byte text and is lowered as Latin-1, byte for byte.
std::string LowerText(std::string_view text);

}  // namespace lab
