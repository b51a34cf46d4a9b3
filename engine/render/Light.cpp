/*
 * Keeps a list of the enabled lights in the order they were enabled: enabling appends, disabling
 * and destruction erase, and the front entry is the light in use.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/Reflection.h"

#include <algorithm>

namespace bm {

namespace {
std::vector<Light*>& LightRegistry() {
    static std::vector<Light*> all;
    return all;
}
} // namespace

Light::~Light() { std::erase(LightRegistry(), this); }

glm::vec3 Light::direction() const { return glm::normalize(transform()->Forward()); }

void Light::OnEnable() {
    auto& all = LightRegistry();
    // The search keeps a light in the list once; one that is disabled and enabled again goes
    // behind those still enabled.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Light::OnDisable() { std::erase(LightRegistry(), this); }

Light* Light::main() { return LightRegistry().empty() ? nullptr : LightRegistry().front(); }

BM_REGISTER_COMPONENT(Light, Behaviour) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("ambient", &Light::ambient);
}

} // namespace bm
