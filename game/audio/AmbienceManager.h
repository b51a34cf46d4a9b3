#pragma once
// AmbienceManager: fades in one of three ambience loops, fading the others out. Loop 1 starts
// with the scene; PlayLoop2 and PlayLoop3 switch to the others.

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace bm {

class AmbienceManager : public Behaviour {
public:
    Ref<AudioSource> AmbienceLoop1, AmbienceLoop2, AmbienceLoop3;
    float AmbienceLoopVolume = 1.0f;
    float FadeSpeed = 0.2f; // volume units per second
    bool Loop1Running = false;
    bool Loop2Running = false;
    bool Loop3Running = false;

    void Start() override;
    void PlayLoop2();
    void PlayLoop3();

private:
    Routine LoopFade(int n);
    AudioSource* Loop(int n) const;
    bool& Running(int n);
};

} // namespace bm
