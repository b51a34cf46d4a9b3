#pragma once
// SaveOnSceneLoad: placed in act scenes; saves the game on the scene's first frame
// (never in an endless game).

#include "engine/core/Behaviour.h"

namespace bm {

class SaveOnSceneLoad : public Behaviour {
public:
    void Start() override;
};

} // namespace bm
