#pragma once
// AmbienceGenerator: a scene's background: a looping bed faded in when the scene starts, and
// three independent streams of one-shots (birds, street, voices) at random pauses, volumes,
// pitches and pans. `intensity` sets the pauses: 100 − intensity to three times that, in
// seconds; `size` is the percentage of volume spread below `effectMaxVolume`.
//
//   scene file: { "type": "AmbienceGenerator", "loopSource": {...}, "clipSource1": {...}, ...,
//                 "loop": "Ambience/StreetBed", "oneShots": ["Ambience/Bird1", ...], "intensity": 85 }

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bm {

class AmbienceGenerator : public Behaviour {
public:
    Ref<AudioSource> loopSource;
    Ref<AudioSource> clipSource1, clipSource2, clipSource3;
    std::shared_ptr<AudioClip> loop;
    std::vector<std::shared_ptr<AudioClip>> oneShots;
    int32_t intensity = 1;
    int32_t size = 1;
    float effectMaxVolume = 1.0f;
    float loopVolume = 1.0f;
    float loopFadeSpeed = 0.1f;
    // computed when it starts
    float effectMinVolume = 0.0f;
    float minTime = 0.0f;
    float maxTime = 0.0f;

    void Start() override;
    // Fades the bed out (the curtains closing).
    void LoopFadeOut();

private:
    Routine FadeInBed();
    Routine FadeOutBed();
    Routine OneShotStream(int n, float minVolume, float maxVolume);
    AudioSource* StreamSource(int n) const;
};

} // namespace bm
