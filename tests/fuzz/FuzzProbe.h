#pragma once
// FuzzProbe: a component with one field of every kind the scene format knows (scalars,
// enums, vectors, rotation, colour, records, lists, fixed arrays, object and component
// references), so that fuzzed scene and template files reach every field codec.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bm::fuzz {

enum class ProbeMood { Calm = 0, Busy = 2, Angry = 7 };

struct ProbeStep {
    float weight = 0;
    std::vector<int> counts;
    Ref<GameObject> marker;
};

class FuzzProbe : public Behaviour {
public:
    bool flag = false;
    int32_t count = 0;
    uint8_t small = 0;
    int64_t big = 0;
    uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    ProbeMood mood = ProbeMood::Calm;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 plane{0};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    ProbeStep step;
    std::vector<ProbeStep> steps;
    std::array<float, 4> weights{};
    Ref<GameObject> target;
    Ref<FuzzProbe> peer;
    std::vector<Ref<Transform>> anchors;

    size_t seen = 0; // filled by Awake from the referenced objects

    void Awake() override;
};

} // namespace bm::fuzz
