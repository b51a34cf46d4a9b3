// Random ranges, GUID text and seeding.

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace bm {
namespace {

// Draws from a seeded generator to check the bounds of its ranges, the form of its GUIDs and that
// a seed repeats both.
TEST(RandomTest, IntRangeExcludesMaxFloatRangeIncludesBothEnds) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // Exactly 3, 4, 5 and 6 must have turned up.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, SeedRepeatsTheSequenceAndGuidsAreVersion4) {
    Random::InitState(42);
    int a = Random::Range(0, 1000000);
    std::string g = Random::Guid();
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    // Equal only because the calls after each seeding come in the same order.
    EXPECT_EQ(Random::Guid(), g);
    EXPECT_TRUE(std::regex_match(g, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << g;
}

} // namespace
} // namespace bm
