#pragma once
// CharacterQuiller: shows `zazevu` in the "zazevu" language and `brushmonger` in every other,
// at start and on every language change.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace bm {

class CharacterQuiller : public Behaviour {
public:
    Ref<GameObject> brushmonger;
    Ref<GameObject> zazevu;

    void Awake() override;
    void Start() override;
    void UpdateModel();
};

} // namespace bm
