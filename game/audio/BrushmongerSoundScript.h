#pragma once
// BrushmongerSoundScript: the artist's footsteps (the set the floor zone chose) and mumbles
// (one chance in 19 per call). Sits on the artist's model, where the walk animation's
// "OnFootstep" events arrive.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bm {

class BrushmongerSoundScript : public Behaviour {
public:
    using ClipSet = std::vector<std::shared_ptr<AudioClip>>;

    Ref<AudioSource> brushmongerVoiceSource;
    Ref<AudioSource> brushMongerFootstepsSource;
    ClipSet mumbleSounds, woodFootsteps, gravelFootsteps, stoneFootsteps, carpetFootsteps, currentFootsteps;
    int32_t RandomCheck = 0;

    void PlayFootstepSound();
    void PlayMumbleSound();
    void OnFootstep(std::string foot);
};

} // namespace bm
