#pragma once
// Random: the game's one seedable random stream (main thread).
//   Range(int a, int b)      uniform in [a, b)   (a when b <= a)
//   Range(float a, float b)  uniform in the closed range [a, b]
//   Value()                  uniform in [0, 1]
//   Guid()                   a random version-4 GUID as text, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"

#include <cstdint>
#include <random>
#include <string>

namespace bm {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    static std::string Guid();
    static std::mt19937& Engine();
};

} // namespace bm
