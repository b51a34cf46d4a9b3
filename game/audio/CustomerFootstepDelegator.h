#pragma once
// CustomerFootstepDelegator: on a customer's model, where its walk animation raises events;
// forwards them to the CustomerSoundPlayer among its parents. The walk clips' "OnFootstep"
// event is a footstep; a mumble passes one time in five.

#include "engine/core/Behaviour.h"

#include <string>

namespace bm {

class CustomerSoundPlayer;

class CustomerFootstepDelegator : public Behaviour {
public:
    static constexpr float MumbleChance = 0.2f;

    Ref<CustomerSoundPlayer> soundPlayer;

    void Start() override;
    void PlayFootstepSound();
    void PlayQuietFootstepSound();
    void PlayMumbleSound();
    void OnFootstep(std::string foot);
};

} // namespace bm
