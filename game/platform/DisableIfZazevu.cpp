/*
 * Turns off the listed objects by the language in force when Start runs; later language changes
 * are not followed, and nothing here turns them on again.
 */
#include "game/platform/DisableIfZazevu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/platform/CharacterLanguages.h"

namespace bm {

BM_REGISTER_COMPONENT(DisableIfZazevu, Behaviour) { t.Field("objects", &DisableIfZazevu::objects); }

void DisableIfZazevu::Start() {
    if (CharacterLanguages::Current() != CharacterLanguages::Zazevu) return;
    for (const Ref<GameObject>& o : objects)
        if (GameObject* go = o.Get()) go->SetActive(false);
}

} // namespace bm
