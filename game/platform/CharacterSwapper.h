#pragma once
// CharacterSwapper: shows the model of the chosen avatar among `models` (one per avatar, in
// avatar order) by switching their renderers, and loads a guest avatar's own language when
// the player picks it ("zazevu" for Zazevu, "vorlan" for Vorlan; Brushmonger loads none, so a
// guest's language stays until the player picks another). Follows AvatarSelection's
// onAvatarChanged while enabled.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/platform/AvatarSelection.h"

#include <vector>

namespace bm {

class CharacterSwapper : public Behaviour {
public:
    std::vector<Ref<GameObject>> models;
    AvatarSelection::Avatar activeAvatar = AvatarSelection::Avatar::Brushmonger;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows `newModel`'s model instead of the active one; nothing if it is already active.
    void UpdateModel(AvatarSelection::Avatar newModel);

    // Shows or hides every renderer of `model` and its descendants, inactive ones included.
    static void ShowRenderers(GameObject* model, bool shown);

private:
    GameObject* Model(AvatarSelection::Avatar avatar) const;
    ListenerId listener_ = 0;
};

} // namespace bm
