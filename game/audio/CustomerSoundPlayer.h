#pragma once
// CustomerSoundPlayer: a customer's footsteps and voice. Footsteps come from the set the floor
// zone under the customer chose (FootstepSelectorScript); reactions (positive, negative, buy)
// cut into whatever the customer is saying, a mumble waits until the voice is free. In the
// win scenes customers keep their footsteps but say nothing. In the pirate language the
// reaction sets come from the resource folders "PirateVoices/...".
//
//   if (auto* sound = customer->GetComponent<CustomerSoundPlayer>()) sound->PlayPositiveSound();

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace bm {

class CustomerSoundPlayer : public Behaviour {
public:
    using ClipSet = std::vector<std::shared_ptr<AudioClip>>;

    Ref<AudioSource> customerVoiceSource;
    Ref<AudioSource> customerFootstepSource;
    ClipSet woodFootsteps, gravelFootsteps, stoneFootsteps, carpetFootsteps;
    ClipSet quietWoodFootsteps, quietGravelFootsteps, quietStoneFootsteps, quietCarpetFootsteps;
    ClipSet currentFootsteps, currentQuietFootsteps;
    ClipSet customerPositiveReactions, customerNegativeReactions, customerBuy, customerMumble;

    void Start() override;

    void PlayFootstepSound();
    void PlayQuietFootstepSound();
    // A random clip on the voice source unless it is busy (or in a win scene).
    void PlayFromArray(const ClipSet& clips);
    // The same, but a busy voice is cut off.
    void InterruptPlayFromArray(const ClipSet& clips);
    void PlayPositiveSound();
    void PlayNegativeSound();
    void PlaycustomerBuySound();
    void PlayMumbleSound();
    // The player tapped the customer (not the interface).
    void OnPlayerClick();

    static bool InWinScene();

private:
    void PlayStep(const ClipSet& set);
};

} // namespace bm
