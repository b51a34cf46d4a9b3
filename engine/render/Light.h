#pragma once
// Light: the scene's directional light. It shines along its transform's Forward(); lit
// materials get Lambert diffuse from it plus the ambient colour it carries for the scene.
// Only one directional light is used: the first enabled one.
//
//   scene file: { "type": "Light", "color": [1, 0.95, 0.85, 1], "intensity": 1.1, "ambient": [0.25, 0.25, 0.3, 1] }

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

#include <glm/glm.hpp>

#include <vector>

namespace bm {

class Light : public Behaviour {
public:
    ~Light() override;

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f}; // the scene's ambient light while this light is the one in use

    glm::vec3 direction() const; // world space, unit length

    void OnEnable() override;
    void OnDisable() override;

    // The light in use: the first enabled light on an active object, or null.
    static Light* main();
};

} // namespace bm
