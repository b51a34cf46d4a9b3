// The customer's small formulas: short names, the walk's sway and a grumble bubble's life.

#include "game/agents/AICustomerController.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

TEST(CustomerFormulas, AShortNameIsThePartAfterTheLastDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"Customer.Pleb.Gus", "Gus"}, {"Gus", "Gus"}, {"Customer.Pleb.Anne.Marie", "Marie"}, {"Customer.", ""}};
    for (auto [qualified, shortName] : cases) EXPECT_EQ(AICustomerController::ShortName(qualified), shortName) << qualified;
}

TEST(CustomerFormulas, TheSwayCrossesTheStraightLine) {
    struct Case {
        int a;
        float b, c, t, sway;
    };
    const Case cases[] = {
        {1, 0.5f, 1.0f, 0.5f, 0.0f},  // sin(π sin(π/2)) = sin(π): on the line
        {1, 0.5f, 0.5f, 0.5f, 1.0f},  // sin(π/2 · 1): fully to the side
        {3, 0.8f, 1.5f, 0.0f, 0.0f},  // the walk's start
        {2, 0.5f, 1.0f, 0.25f, 0.0f}, // sin(π · 0.5 · sin(π/2)) inside: sin(π sin(π/2)) = 0
    };
    for (const Case& c : cases) EXPECT_NEAR(AICustomerController::Sway(c.a, c.b, c.c, c.t), c.sway, 1e-5f) << c.a << " " << c.b << " " << c.c << " " << c.t;
}

TEST(CustomerFormulas, AGrumbleLastsByItsCharacters) {
    EXPECT_FLOAT_EQ(AICustomerController::BubbleLifetime(""), 6.0f);
    EXPECT_FLOAT_EQ(AICustomerController::BubbleLifetime("Fourteen chars"), 8.7f);
    EXPECT_FLOAT_EQ(AICustomerController::BubbleLifetime("Très laid, non"), 8.7f) << "14 characters in 15 bytes";
}

} // namespace
} // namespace bm
