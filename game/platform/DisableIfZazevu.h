#pragma once
// DisableIfZazevu: at start, in the "zazevu" language, deactivates every object of `objects`.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <vector>

namespace bm {

class DisableIfZazevu : public Behaviour {
public:
    std::vector<Ref<GameObject>> objects;

    void Start() override;
};

} // namespace bm
