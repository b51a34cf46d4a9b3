#pragma once
// HatToggler: at start gathers, for each tag of `packs`, the scene objects with that tag into
// `objectList` (one list per tag, in `packs` order).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace bm {

class HatToggler : public Behaviour {
public:
    std::vector<std::string> packs;
    std::vector<std::vector<Ref<GameObject>>> objectList;

    void Start() override;
};

} // namespace bm
