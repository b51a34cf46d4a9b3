#pragma once
// RemoveSaveOnSceneLoad: replaces the saved game with a fresh one on the scene's first
// frame, so that Continue is no longer offered.

#include "engine/core/Behaviour.h"

namespace bm {

class RemoveSaveOnSceneLoad : public Behaviour {
public:
    void Start() override;
};

} // namespace bm
