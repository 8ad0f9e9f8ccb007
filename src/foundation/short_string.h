#pragma once
// Fixed-capacity text field of the program's records and binary files: one length byte, then
// Capacity bytes of UTF-8 text. Longer text is cut at a character boundary, never rejected.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/utf8_text.h"

namespace lab {

template <std::size_t Capacity>
class ShortString {
    static_assert(Capacity >= 1 && Capacity <= 255, "a short string holds 1..255 characters");

public:
    static constexpr std::size_t kCapacity = Capacity;
    static constexpr std::size_t kStoredSize = Capacity + 1;  // length byte + characters

    ShortString() { raw_.fill(0); }
    ShortString(std::string_view text) { Assign(text); }  // NOLINT: texts convert freely
    ShortString& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    // Sets the text, cut to the capacity without splitting a character; the bytes behind it are
    // cleared.
    void Assign(std::string_view text) {
        const std::size_t n = Utf8CutLength(text, Capacity);
        raw_.fill(0);
        raw_[0] = static_cast<std::uint8_t>(n);
        std::memcpy(raw_.data() + 1, text.data(), n);
    }

    // The text; a stored length beyond the capacity is read as the capacity.
    std::string str() const {
        const std::size_t n = std::min<std::size_t>(raw_[0], Capacity);
        return std::string(reinterpret_cast<const char*>(raw_.data() + 1), n);
    }
    // The text in place, valid while the field is neither changed nor gone.
    std::string_view view() const {
        return {reinterpret_cast<const char*>(raw_.data() + 1), size()};
    }
    std::size_t size() const { return std::min<std::size_t>(raw_[0], Capacity); }
    bool empty() const { return size() == 0; }

    // The stored bytes, exactly as they stand in a file (length byte first).
    const std::array<std::uint8_t, kStoredSize>& Raw() const { return raw_; }
    std::array<std::uint8_t, kStoredSize>& Raw() { return raw_; }

    friend bool operator==(const ShortString& a, const ShortString& b) {
        return a.view() == b.view();
    }
    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }

private:
    std::array<std::uint8_t, kStoredSize> raw_;
};

}  // namespace lab
