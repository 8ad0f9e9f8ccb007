#include "foundation/one_line_text.h"

#include "foundation/utf8_text.h"

namespace lab {

namespace {

constexpr unsigned char kNextLine = 0x85;  // NEL, a line end to some readers

bool IsBreak(unsigned char c) {
    return (c >= '\t' && c <= '\r') || c == kNextLine;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == kNextLine;
}

}  // namespace

std::string OneLineText(std::string_view text) {
    // In UTF-8 text the byte 0x85 is part of a letter (Cyrillic "х" is D1 85); there NEL is the
    // character U+0085 (C2 85). Text that is not UTF-8 is an older single-byte text.
    const bool utf8 = IsValidUtf8(text);
    std::string line;
    line.reserve(text.size());
    bool inBreak = false;
    while (!text.empty()) {
        const std::size_t n = utf8 ? Utf8SequenceLength(text) : 1;
        const std::string_view character = text.substr(0, n);
        text.remove_prefix(n);
        const bool nextLine = character == "\xC2\x85" || (!utf8 && character == "\x85");
        if (nextLine || (n == 1 && IsBreak(static_cast<unsigned char>(character[0])))) {
            if (!inBreak) line += ' ';
            inBreak = true;
            continue;
        }
        // Control characters are dropped; a run of breaks around them stays one blank.
        if (n == 1 && IsControl(static_cast<unsigned char>(character[0]))) continue;
        inBreak = false;
        line += character;
    }
    return line;
}

}  // namespace lab
