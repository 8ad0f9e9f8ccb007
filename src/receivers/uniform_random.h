#pragma once
// The program's one uniform random generator on [0, 1): every noise value of the receivers and
// every pulse count of the pulse buffer is drawn from it. A 32-bit linear congruential
// generator: seed <- seed * 134775813 + 1 (mod 2^32), deviate = seed / 2^32.

#include <cstdint>

namespace lab {

// Seeds the generator. A seed other than 0 fixes the sequence (tests); 0 asks for a seed from
// the computer's clock, which is taken only while the generator has not been seeded yet, so
// that a receiver created after a test fixed the seed does not undo it, and receivers created
// one after the other continue one sequence.
void SeedUniform(std::uint32_t seed);

// The next deviate on [0, 1). Seeds from the clock on first use when nobody seeded.
double UniformDeviate();

}  // namespace lab
