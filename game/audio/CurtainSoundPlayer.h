#pragma once
// CurtainSoundPlayer: the curtains' sounds, called by their opening and closing.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace bm {

class CurtainSoundPlayer : public Behaviour {
public:
    Ref<AudioSource> CurtainAudioSource;
    std::shared_ptr<AudioClip> OpenCurtain;
    std::shared_ptr<AudioClip> CloseCurtain;

    void PlayOpenSound();
    void PlayCloseSound();

private:
    void PlayClip(const std::shared_ptr<AudioClip>& clip);
};

} // namespace bm
