#pragma once
// TextSound: a random clip of `TextSounds` on its source (texts appearing letter by letter).

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace bm {

class TextSound : public Behaviour {
public:
    Ref<AudioSource> TextAudioSource;
    std::vector<std::shared_ptr<AudioClip>> TextSounds;

    void PlayTextSound();
};

} // namespace bm
