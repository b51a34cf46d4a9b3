#include "game/ui/UISoundScript.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(UISoundScript, Behaviour) {
    t.Message("PlayClickSound", &UISoundScript::PlayClickSound);
    t.Message("PlaySliderSound", &UISoundScript::PlaySliderSound);
    t.Message("PlayCompleteSound", &UISoundScript::PlayCompleteSound);
    t.Message("PlayClearSound", &UISoundScript::PlayClearSound);
    t.Message("PlayTypeSound", &UISoundScript::PlayTypeSound);
    t.Message("PlayCCSound", &UISoundScript::PlayCCSound);
}

} // namespace bm
