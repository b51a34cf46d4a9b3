/*
 * Draws every random value from one Mersenne Twister, seeded from the system's random device on
 * first use. InitState reseeds it, after which the same sequence of calls repeats the same values,
 * Guid() included.
 */
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace bm {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the distance between two ints can exceed an int: from -2000000000
    // to 2000000000 it is 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(minInclusive + static_cast<int64_t>(d(Engine())));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: both ends are reachable.
    uint32_t bits = Engine()() >> 8;
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::string Random::Guid() {
    uint32_t w[4];
    for (auto& x : w) x = Engine()();
    w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u; // version 4
    w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u; // variant 1
    // w[1] and w[2] are each split into two 16-bit groups, giving the 8-4-4-4-12 digit layout.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", w[0], w[1] >> 16, w[1] & 0xFFFF, w[2] >> 16,
                       w[2] & 0xFFFF, w[3]);
}

} // namespace bm
