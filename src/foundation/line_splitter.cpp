#include "foundation/line_splitter.h"

#include <algorithm>
#include <limits>

#include "foundation/utf8_text.h"

namespace lab {

namespace {
// The bytes of the first `characters` characters of `text` (all of it when shorter). A letter
// of several bytes counts once; a byte that starts no UTF-8 character (an older single-byte
// text) counts as one.
std::size_t BytesOfCharacters(std::string_view text, std::size_t characters) {
    std::size_t at = 0;
    for (; characters > 0 && at < text.size(); --characters) {
        at += std::max<std::size_t>(Utf8SequenceLength(text.substr(at)), 1);
    }
    return at;
}

std::uint16_t Saturated16(std::size_t n) {
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(n, std::numeric_limits<std::uint16_t>::max()));
}
}  // namespace

void LineSplitter::Init(std::string_view text, std::uint16_t width) {
    Rest.assign(text);
    Line.clear();
    Length = Saturated16(text.size());
    Width = std::max<std::uint16_t>(width, 1);
    Position = 0;
    Done = 0;
}

std::string LineSplitter::NextLine() {
    // The width counts characters; the cut is made in bytes, always between two characters.
    const std::size_t width = BytesOfCharacters(Rest, std::max<std::uint16_t>(Width, 1));
    if (width < Rest.size()) {
        // The last blank among the first `width` characters; its 1-based place is the cut.
        std::size_t cut = width;
        while (cut > 0 && Rest[cut - 1] != ' ') --cut;
        const bool blankAtWidth = cut == width;
        if (cut == 0) cut = width;  // one long word: cut it at the width
        Line = Rest.substr(0, cut);
        if (blankAtWidth) {
            while (cut < Rest.size() && Rest[cut] == ' ') ++cut;
        }
        Position = Saturated16(cut);
        Rest.erase(0, cut);
        if (Rest.empty()) Done = 1;
    } else {
        Line = Rest;
        Rest.clear();
        Done = 1;
    }
    return Line;
}

void LineSplitter::Free() {
    std::string().swap(Rest);
    std::string().swap(Line);
}

}  // namespace lab
