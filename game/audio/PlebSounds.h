#pragma once
// PlebSounds: a passer-by's footsteps, one random clip per step at a slightly random pitch.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace bm {

class PlebSounds : public Behaviour {
public:
    Ref<AudioSource> plebAudioSource;
    std::vector<std::shared_ptr<AudioClip>> plebFootstepSounds;

    void PlayFootstepSound();
};

} // namespace bm
