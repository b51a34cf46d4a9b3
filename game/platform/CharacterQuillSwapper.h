#pragma once
// CharacterQuillSwapper: when created, replaces the scene object `original` by a copy of the
// template `prefab` (a character with its animation controller) under the same parent, at
// the original's local position; the copy's world rotation is the original's local rotation.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>

namespace bm {

class CharacterQuillSwapper : public Behaviour {
public:
    Ref<GameObject> original;
    std::string prefab; // template path under the built-in resources

    void Awake() override;
};

} // namespace bm
