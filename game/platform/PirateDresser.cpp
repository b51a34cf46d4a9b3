/*
 * Compares the current character language with the pirate one and switches the referenced object
 * to match; an empty reference is skipped, and ChangeDress can be repeated freely.
 */
#include "game/platform/PirateDresser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/platform/CharacterLanguages.h"

namespace bm {

BM_REGISTER_COMPONENT(PirateDresser, Behaviour) {
    t.Field("pirateStuff", &PirateDresser::pirateStuff);
    t.Message("ChangeDress", &PirateDresser::ChangeDress);
}

void PirateDresser::Start() { ChangeDress(); }

void PirateDresser::ChangeDress() {
    if (GameObject* stuff = pirateStuff.Get()) stuff->SetActive(CharacterLanguages::Current() == CharacterLanguages::Pirate);
}

} // namespace bm
