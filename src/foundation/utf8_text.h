#pragma once
// The program's texts are UTF-8, the desktop's own. Files written by older installations hold
// single-byte Latin-1 (or Windows-1252) text; such text is read as Latin-1 so that its accented
// letters survive.

#include <cstddef>
#include <string>
#include <string_view>

namespace lab {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it starts with
// a byte that does not begin one (no overlong forms, no surrogates, nothing beyond U+10FFFF).
inline std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return 0;
    }
    return n;
}

inline bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = Utf8SequenceLength(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

// Latin-1 bytes as UTF-8.
inline std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// The text as UTF-8: kept when it is valid UTF-8, otherwise read as Latin-1.
inline std::string TextAsUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : Latin1ToUtf8(text);
}

// A text file's contents as UTF-8, line by line: each line that is not valid UTF-8 was written
// by an older installation and is read as Latin-1 (a file appended to by both stays readable).
inline std::string TextFileAsUtf8(std::string_view contents) {
    if (IsValidUtf8(contents)) return std::string(contents);
    std::string out;
    out.reserve(contents.size() + contents.size() / 8);
    while (!contents.empty()) {
        const std::size_t end = contents.find('\n');
        const std::size_t n = end == std::string_view::npos ? contents.size() : end + 1;
        out += TextAsUtf8(contents.substr(0, n));
        contents.remove_prefix(n);
    }
    return out;
}

// The longest start of `text` of at most `capacity` bytes that does not end inside a character.
// A text that is not valid UTF-8 (an older single-byte text) is cut at the byte.
inline std::size_t Utf8CutLength(std::string_view text, std::size_t capacity) {
    if (text.size() <= capacity) return text.size();
    if (!IsValidUtf8(text)) return capacity;
    std::size_t n = capacity;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// The start of `text` cut to at most `capacity` bytes at a character boundary.
inline std::string Utf8Prefix(std::string_view text, std::size_t capacity) {
    return std::string(text.substr(0, Utf8CutLength(text, capacity)));
}

}  // namespace lab
