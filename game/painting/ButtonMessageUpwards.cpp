/*
 * Polls one named button each frame and passes its press up the hierarchy as a message; an empty
 * message or an absent input service leaves it idle.
 */
#include "game/painting/ButtonMessageUpwards.h"

#include "engine/core/Reflection.h"
#include "game/painting/InputService.h"

namespace bm {

BM_REGISTER_COMPONENT(ButtonMessageUpwards, Behaviour) {
    t.Field("buttonName", &ButtonMessageUpwards::buttonName);
    t.Field("message", &ButtonMessageUpwards::message);
}

void ButtonMessageUpwards::Update() {
    InputService* input = InputService::Instance();
    if (message.empty() || !input || !input->GetButtonDown(buttonName)) return;
    SendMessageUpwards(message);
}

} // namespace bm
