/*
 * Creates the input source in Awake; the forwarding calls need it.
 */
#include "game/painting/InputService.h"

#include "game/painting/StandardInput.h"

namespace bm {

void InputService::Awake() { input = std::make_unique<StandardInput>(); }

BM_REGISTER_COMPONENT(InputService, Behaviour) {}

} // namespace bm
