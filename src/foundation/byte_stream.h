#pragma once
// Little-endian field readers and writers for the program's fixed-layout binary files.
// A reader stops at the first failure and keeps its input/output result code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "foundation/extended80.h"
#include "foundation/short_string.h"

namespace lab {

class ByteReader {
public:
    explicit ByteReader(std::istream& in) : in_(in) {}

    // Reads exactly n bytes; a short read sets the result code to "read past end".
    bool Read(void* target, std::size_t n);

    bool Read(std::uint8_t& value) { return Read(&value, 1); }
    bool Read(std::uint16_t& value);
    bool Read(std::int32_t& value);
    bool Read(float& value);           // IEEE binary32
    bool Read(long double& value);     // 80-bit extended
    template <std::size_t N>
    bool Read(ShortString<N>& value) {
        return Read(value.Raw().data(), value.Raw().size());
    }
    template <std::size_t N>
    bool Read(std::array<std::uint8_t, N>& value) {
        return Read(value.data(), N);
    }

    // True when no byte is left behind what has been read.
    bool AtEnd();
    int Result() const { return result_; }
    bool Ok() const { return result_ == 0; }

private:
    std::istream& in_;
    int result_ = 0;
};

class ByteWriter {
public:
    void Write(const void* source, std::size_t n);
    void Write(std::uint8_t value) { bytes_.push_back(value); }
    void Write(std::uint16_t value);
    void Write(std::int32_t value);
    void Write(float value);
    void Write(long double value);
    template <std::size_t N>
    void Write(const ShortString<N>& value) {
        Write(value.Raw().data(), value.Raw().size());
    }
    template <std::size_t N>
    void Write(const std::array<std::uint8_t, N>& value) {
        Write(value.data(), N);
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace lab
