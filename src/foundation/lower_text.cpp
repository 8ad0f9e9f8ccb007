/*
 * Lowers the case of text without regard to the locale. Valid UTF-8 is decoded one character at a
 * time, mapped through fixed Latin, Greek and Cyrillic ranges and encoded again. Any other text is
 * lowered as Latin-1, byte by byte. Decode depends on LowerText having checked the text with
 * IsValidUtf8 first.
 */
#include "foundation/lower_text.h"

#include "foundation/utf8_text.h"

namespace lab {

namespace {

// Takes one whole sequence, and its length alone picks the form: C3 84 gives (0x03 << 6) | 0x04 =
// 0xC4.
char32_t Decode(std::string_view character) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    switch (character.size()) {
        case 1:
            return b(0);
        case 2:
            return char32_t(b(0) & 0x1F) << 6 | (b(1) & 0x3F);
        case 3:
            return char32_t(b(0) & 0x0F) << 12 | char32_t(b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        default:
            return char32_t(b(0) & 0x07) << 18 | char32_t(b(1) & 0x3F) << 12 |
                   char32_t(b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    }
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsLatin1Upper(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

char32_t Lower(char32_t c) {
    if (IsLatin1Upper(c)) return c + 0x20;
    // Latin Extended-A: capital and small letters in pairs.
    if ((c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177)) {
        return c | 1;
    }
    // In these ranges capitals sit on odd code points: 0x139 becomes 0x13A, while the small 0x13A
    // stays as it is.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    // Greek.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    // Accented capitals 0x388..0x38A become 0x3AD..0x3AF.
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // Cyrillic.
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

}  // namespace

std::string LowerText(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    // Text that is not valid UTF-8 is lowered byte by byte as Latin-1, so the result keeps the
    // input's length.
    if (!IsValidUtf8(text)) {
        for (const char c : text) {
            const auto u = static_cast<unsigned char>(c);
            lower += static_cast<char>(IsLatin1Upper(u) ? u + 0x20 : u);
        }
        return lower;
    }
    while (!text.empty()) {
        const std::size_t n = Utf8SequenceLength(text);
        Encode(Lower(Decode(text.substr(0, n))), lower);
        text.remove_prefix(n);
    }
    return lower;
}

}  // namespace lab
