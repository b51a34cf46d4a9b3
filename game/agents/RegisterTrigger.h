#pragma once
// RegisterTrigger: the register model's answer to a sale. "OnPaintingSold" (broadcast to the
// register and its children) fires the animation trigger "Purchase" and plays the sound.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace bm {

class RegisterTrigger : public Behaviour {
public:
    Ref<Animator> animator;       // taken from its own object when it starts
    Ref<AudioSource> audioSource; // likewise

    void Start() override;
    void OnPaintingSold();
};

} // namespace bm
