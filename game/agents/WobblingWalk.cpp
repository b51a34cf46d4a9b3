/*
 * Moves a body along its nodes by interpolating each segment over time and adding a sideways
 * offset.
 */
#include "game/agents/WobblingWalk.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/agents/TurnMath.h"

#include <cmath>
#include <numbers>

namespace bm::agents {

namespace {

constexpr float kWobbleSwayWidth = 0.13f;

// The outer sine keeps the result within -1 to 1, and t = 0 gives 0, so a walk starts without a
// sideways jump.
float WobbleSway(int a, float b, float c, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    return std::sin(std::sin(std::sin(t * static_cast<float>(a) * pi) * b * pi) * c * pi);
}

} // namespace

Routine WobblingWalk(Ref<Transform> body, std::vector<glm::vec3> nodes, float speed) {
    // Drawn before the early return, so even a walk that does not happen advances the random
    // sequence by three draws.
    const int a = Random::Range(1, 4);
    const float b = Random::Range(0.1f, 0.8f);
    const float c = Random::Range(0.1f, 1.5f);
    if (!body || nodes.empty() || !(speed > 0.0f)) co_return;
    float totDist = 0.0f;
    for (size_t i = 1; i < nodes.size(); ++i) totDist += glm::distance(nodes[i - 1], nodes[i]);
    const double epoch = Time::time;
    glm::vec3 last = body->GetPosition();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    for (const glm::vec3& node : nodes) {
        const float dist = glm::distance(last, node);
        if (!(dist > 0.0f)) {
            last = node;
            continue;
        }
        const float timeScale = speed / dist;
        const double segmentStart = Time::time;
        const glm::vec3 dir = (node - last) / dist;
        // Zero for a vertical segment, which therefore has no sway.
        const glm::vec3 side = glm::cross(dir, up);
        glm::quat facing;
        const bool faces = turn::FlatLookRotation(node - last, facing);
        for (;;) {
            // At speed 2 over 4 units the scale is 0.5, so e reaches 0.5 after one second.
            const float e = static_cast<float>(Time::time - segmentStart) * timeScale;
            if (e >= 1.0f) break;
            Transform* t = body.Get();
            if (!t) co_return;
            // Counted from the start of the walk, so the sway does not restart at each node.
            const float walked = totDist > 0.0f ? static_cast<float>(Time::time - epoch) * speed / totDist : 0.0f;
            t->SetPosition(glm::mix(last, node, e) + side * WobbleSway(a, b, c, walked) * kWobbleSwayWidth);
            if (faces) t->SetRotation(facing);
            co_await NextFrame{};
        }
        last = node;
    }
    // Removes the last sway offset.
    if (Transform* t = body.Get()) t->SetPosition(last);
}

} // namespace bm::agents
