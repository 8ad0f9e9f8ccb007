/*
 * The state lives in two file-level variables shared by every caller. SeedUniform sets them, and
 * UniformDeviate advances the state, seeding first when needed.
 */
#include "receivers/uniform_random.h"

#include <chrono>

namespace lab {
namespace {

std::uint32_t state = 0;
bool seeded = false;

std::uint32_t ClockSeed() {
    // Folds the high 32 bits of the tick count into the low ones.
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto bits = static_cast<std::uint64_t>(ticks);
    return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

}  // namespace

void SeedUniform(std::uint32_t seed) {
    if (seed != 0) {
        state = seed;
    } else if (!seeded) {
        state = ClockSeed();
    }
    seeded = true;
}

double UniformDeviate() {
    if (!seeded) SeedUniform(0);
    state = state * 134775813u + 1u;  // wraps modulo 2^32
    // Maps states 0..2^32-1 onto [0, 1).
    return state * (1.0 / 4294967296.0);
}

}  // namespace lab
