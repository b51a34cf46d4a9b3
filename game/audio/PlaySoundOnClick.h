#pragma once
// PlaySoundOnClick: an object in the room that answers the artist's click ("OnPlayerClick")
// with a random clip at a random pitch, and counts the click for the sound-clicks statistic.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace bm {

class PlaySoundOnClick : public Behaviour {
public:
    Ref<AudioSource> clickSource;
    float randomPitchMin = 0.9f;
    float randomPitchMax = 1.1f;
    std::vector<std::shared_ptr<AudioClip>> sounds;

    void OnPlayerClick();
};

} // namespace bm
