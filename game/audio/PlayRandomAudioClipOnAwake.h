#pragma once
// PlayRandomAudioClipOnAwake: plays one random clip of `audioClips` as a one-shot when it is
// created (a source meant for this should not also play on awake).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace bm {

class PlayRandomAudioClipOnAwake : public Behaviour {
public:
    Ref<AudioSource> source;
    std::vector<std::shared_ptr<AudioClip>> audioClips;

    void Awake() override;
};

} // namespace bm
