#include "foundation/one_line_text.h"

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
    std::string line;
    line.reserve(text.size());
    bool inBreak = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (IsBreak(u)) {
            if (!inBreak) line += ' ';
            inBreak = true;
            continue;
        }
        if (IsControl(u)) continue;  // dropped; a run of breaks around it stays one blank
        inBreak = false;
        line += c;
    }
    return line;
}

}  // namespace lab
