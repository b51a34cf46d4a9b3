#pragma once
// SaveOnSceneLoad: placed in act scenes. On the scene's first frame it fills the scene
// from the saved game when the Player is to continue one (ShouldInitializeFromSave), then
// saves the game. Endless games are neither restored nor saved.

#include "engine/core/Behaviour.h"

namespace bm {

class SaveOnSceneLoad : public Behaviour {
public:
    void Start() override;
};

} // namespace bm
