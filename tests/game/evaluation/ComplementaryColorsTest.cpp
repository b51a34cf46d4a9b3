/*
 * Checks the rule that rewards complementary colours and the text form of a score. The rule takes
 * the colour with the largest share that is not neutral and the next one below it, and gives 1 if
 * the second is the partner listed for the first. The flag is written into the score from its
 * dominance list.
 */
#include "game/evaluation/ColorIndex.h"
#include "game/evaluation/ComplementaryColors.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace bm {
namespace {

using C = ColorIndex;

// Fills the colours not named with 0, so the list has the full length that the evaluation expects.
std::vector<float> Shares(std::map<int, float> shares) {
    std::vector<float> d(C::Count, 0.0f);
    for (auto [index, share] : shares) d[static_cast<size_t>(index)] = share;
    return d;
}

TEST(ComplementaryColors, PartnerTable) {
    // Partners are not mutual throughout: 8 and 14 name each other, but 5 names 18 while 18 names
    // 6. Which colour is on top therefore matters.
    const std::vector<int32_t> expected = {0, 0, 0, 0, 16, 18, 21, 13, 14, 15, 18, 20, 22,
                                           7, 8, 23, 4, 10, 6, 11, 6, 5, 13, 14, 6};
    for (int32_t i = 0; i < C::Count; ++i) EXPECT_EQ(ComplementaryColors::Partner(i), expected[static_cast<size_t>(i)]) << i;
    // Indices on either side of the table give -1.
    EXPECT_EQ(ComplementaryColors::Partner(-1), -1);
    EXPECT_EQ(ComplementaryColors::Partner(25), -1);
}

TEST(ComplementaryColors, Decision) {
    struct Case {
        const char* name;
        std::map<int, float> shares;
        float expected;
    };
    // The top share must be above 0.2 and the second above 0.05; the limits themselves fail. The
    // 1e-3 makes brown strictly larger than light blue, so that brown is top. With a third hue,
    // blue at 0.3 is second, and green at 0.2 is not considered.
    const Case cases[] = {
        {"red with green", {{C::White, 0.5f}, {C::Red, 0.3f}, {C::Green, 0.1f}}, 1},
        {"green with red", {{C::Green, 0.6f}, {C::Red, 0.4f}}, 1},
        {"brown with light blue", {{C::Brown, 0.5f}, {C::LightBlue, 0.5f - 1e-3f}}, 1},
        {"light blue with brown (not its partner)", {{C::LightBlue, 0.6f}, {C::Brown, 0.4f}}, 0},
        {"top exactly 0.2", {{C::White, 0.7f}, {C::Red, 0.2f}, {C::Green, 0.1f}}, 0},
        {"second exactly 0.05", {{C::White, 0.65f}, {C::Red, 0.3f}, {C::Green, 0.05f}}, 0},
        {"neutrals never count", {{C::White, 0.3f}, {C::Black, 0.3f}, {C::Red, 0.3f}, {C::Green, 0.1f}}, 1},
        {"a third hue in between", {{C::Red, 0.5f}, {C::Blue, 0.3f}, {C::Green, 0.2f}}, 0},
        // Equal top shares: the earlier index is top, and the equal one is never second.
        {"equal shares", {{C::Red, 0.45f}, {C::Green, 0.45f}, {C::Blue, 0.1f}}, 0},
        {"dark brown is top and second", {{C::DarkBrown, 1.0f}}, 0},
        {"untouched canvas", {{C::White, 1.0f}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ComplementaryColors::Evaluate(Shares(c.shares)), c.expected) << c.name;
    // Empty and short lists give 0 and are not read past their end.
    EXPECT_EQ(ComplementaryColors::Evaluate({}), 0.0f);
    EXPECT_EQ(ComplementaryColors::Evaluate(std::vector<float>{0, 0, 0, 0, 1}), 0.0f);
}

TEST(ComplementaryColors, SetsTheScoresFlag) {
    PaintingScore score;
    // Slightly unequal on purpose, as two equal top shares would give 0.
    score.colorDominance = Shares({{C::DarkRed, 0.5f}, {C::DarkGreen, 0.5f - 1e-3f}});
    ComplementaryColors::ComplementaryColorEvaluation(score);
    EXPECT_EQ(score.complementaryColor, 1.0f);
    // The flag is still 1 from above, so this shows that a failed check resets it.
    score.colorDominance = Shares({{C::White, 1.0f}});
    ComplementaryColors::ComplementaryColorEvaluation(score);
    EXPECT_EQ(score.complementaryColor, 0.0f);
}

TEST(PaintingScore, TextForm) {
    PaintingScore s;
    s.name = "Harbour at Dusk";
    s.valid = true;
    s.originality = 0.5f;
    s.colorComplexity = 0.01f;
    s.brushLength = 0.25f;
    s.brushTime = 1;
    s.brushStrokes = 0.2f;
    s.brushVelocity = 0.125f;
    s.timeSpent = 90;
    s.basePrice = 60;
    s.complementaryColor = 1;
    // Neither this nor the complementary flag appears in the expected text.
    s.frameLevel = 3;
    // Printed with numbers starting at 1, so index 0 becomes [1].
    s.colorDominance = {0.75f, 0.25f};
    EXPECT_EQ(s.ToString(),
              "Name: Harbour at Dusk\nValid: True\nOriginality: 0.5\nColor Complexity: 0.01\nBrush Length: 0.25\n"
              "Brush Time: 1\nBrush Strokes: 0.2\nBrush Velocity: 0.125\nTime Spent: 90\n"
              "Color Dominance [1]: 0.75\nColor Dominance [2]: 0.25\nBase Price: 60");
    // With no dominance entries, an empty line remains between the time and the base price.
    PaintingScore provisional;
    provisional.timeSpent = 3;
    EXPECT_EQ(provisional.ToString(),
              "Name: \nValid: False\nOriginality: 0\nColor Complexity: 0\nBrush Length: 0\nBrush Time: 0\n"
              "Brush Strokes: 0\nBrush Velocity: 0\nTime Spent: 3\n\nBase Price: 0");
}

} // namespace
} // namespace bm
