#pragma once
// Portable codec for the 80-bit extended-precision reals of the program's binary files:
// 10 bytes little-endian, a 64-bit significand with explicit integer bit, then a 15-bit
// exponent (bias 16383) with the sign in its top bit. The result does not depend on the
// host's long double format.

#include <array>
#include <cstdint>

namespace lab {

using Extended80Bytes = std::array<std::uint8_t, 10>;

// The 10 bytes of a value; rounds to 64 significant bits where the host's long double is wider.
Extended80Bytes EncodeExtended80(long double value);

// The value of 10 stored bytes; rounds where the host's long double is narrower.
long double DecodeExtended80(const std::uint8_t* bytes);
inline long double DecodeExtended80(const Extended80Bytes& bytes) {
    return DecodeExtended80(bytes.data());
}

}  // namespace lab
