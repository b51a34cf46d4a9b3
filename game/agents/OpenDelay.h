#pragma once
// OpenDelay: a door that opens by itself. When it starts, its navigation obstacle `block` is
// switched on (nobody passes), and `delayAmt` seconds later the animation trigger "Trigger"
// starts the door's opening animation. When that animation state is left, OnDoorFinish (on the
// state) sends "OnDoorOpen", which switches the block off. PlayDoorSound is for an animation event.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshObstacle.h"

namespace bm {

class OpenDelay : public Behaviour {
public:
    Ref<Animator> animator;      // taken from its own object when it starts
    Ref<NavMeshObstacle> block;  // among its children
    Ref<AudioSource> doorSound;
    float delayAmt = 5.0f;       // seconds of game time before it opens

    void OnDoorOpen();
    void PlayDoorSound();

    void Start() override;

private:
    Routine OpenLater();
};

} // namespace bm
