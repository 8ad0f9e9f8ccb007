/*
 * Reads and writes the fixed-size binary fields as little-endian bytes, whatever the host's byte
 * order. ByteReader draws every field through Read(void*, n). The first short read latches
 * result_, and every later Read then returns false without touching the stream or its target.
 * ByteWriter only appends to an in-memory byte vector that Bytes() exposes.
 */
#include "foundation/byte_stream.h"

#include <bit>
#include <cstring>
#include <limits>

#include "foundation/io_error.h"

namespace lab {

namespace {
// std::bit_cast needs float and std::uint32_t to have the same size, and the binary32 check makes
// the bytes written match the bytes read.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559,
              "single-precision fields are IEEE binary32");

template <typename Unsigned>
Unsigned FromLittleEndian(const std::uint8_t* bytes) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        // Byte i is shifted into bits 8i..8i+7, so the bytes {0x34, 0x12} give 0x1234.
        value |= static_cast<Unsigned>(bytes[i]) << (8 * i);
    }
    return value;
}

template <typename Unsigned>
void AppendLittleEndian(std::vector<std::uint8_t>& out, Unsigned value) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}
}  // namespace

bool ByteReader::Read(void* target, std::size_t n) {
    // Once a read has failed, all later reads fail at once, so a caller can read a whole record
    // and check Ok() a single time.
    if (result_ != 0) return false;
    in_.read(static_cast<char*>(target), static_cast<std::streamsize>(n));
    if (static_cast<std::size_t>(in_.gcount()) != n) {
        // A stream error is reported as invalid input; otherwise the data simply ran out.
        result_ = in_.bad() ? io::InvalidInput : io::ReadPastEnd;
        return false;
    }
    return true;
}

bool ByteReader::Read(std::uint16_t& value) {
    std::uint8_t bytes[2];
    if (!Read(bytes, 2)) return false;
    value = FromLittleEndian<std::uint16_t>(bytes);
    return true;
}

bool ByteReader::Read(std::int32_t& value) {
    std::uint8_t bytes[4];
    if (!Read(bytes, 4)) return false;
    // The unsigned-to-signed conversion wraps modulo 2^32, so FF FF FF FF reads as -1.
    value = static_cast<std::int32_t>(FromLittleEndian<std::uint32_t>(bytes));
    return true;
}

bool ByteReader::Read(float& value) {
    std::uint8_t bytes[4];
    if (!Read(bytes, 4)) return false;
    value = std::bit_cast<float>(FromLittleEndian<std::uint32_t>(bytes));
    return true;
}

bool ByteReader::Read(long double& value) {
    std::uint8_t bytes[10];
    // The extended value takes 10 bytes in the file, and DecodeExtended80 turns them into a long
    // double.
    if (!Read(bytes, 10)) return false;
    value = DecodeExtended80(bytes);
    return true;
}

bool ByteReader::AtEnd() { return in_.peek() == std::char_traits<char>::eof(); }

void ByteWriter::Write(const void* source, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    bytes_.insert(bytes_.end(), bytes, bytes + n);
}

void ByteWriter::Write(std::uint16_t value) { AppendLittleEndian(bytes_, value); }

void ByteWriter::Write(std::int32_t value) {
    AppendLittleEndian(bytes_, static_cast<std::uint32_t>(value));
}

void ByteWriter::Write(float value) { AppendLittleEndian(bytes_, std::bit_cast<std::uint32_t>(value)); }

void ByteWriter::Write(long double value) {
    const Extended80Bytes bytes = EncodeExtended80(value);
    Write(bytes.data(), bytes.size());
}

}  // namespace lab
