#pragma once
// UISoundScript: the interface's sound component, on the root of the UI canvas. Controls send
// their sound messages upwards and it receives them; for now it plays nothing. It also keeps
// the live bid cards, oldest first (each card adds itself when it opens and removes itself
// when it closes).
//
//   okButton->gameObject()->SendMessageUpwards("PlayCompleteSound", {}, true);

#include "engine/core/Behaviour.h"

#include <list>

namespace bm {

class BidInstance;

class UISoundScript : public Behaviour {
public:
    std::list<Ref<BidInstance>> bidBubbles;

    void PlayClickSound() {}
    void PlaySliderSound() {}
    void PlayCompleteSound() {}
    void PlayClearSound() {}
    void PlayTypeSound() {}
    void PlayCCSound() {}
};

} // namespace bm
