#pragma once
// AudioTripController: on the UI system; moves the sound mix into the euphoric phase's trip
// snapshot and back to the main one.
//
//   if (auto* trip = ui->GetComponent<AudioTripController>()) trip->TransitionToTrip(wackynessTime);

#include "engine/audio/AudioMixerRefs.h"
#include "engine/core/Behaviour.h"

namespace bm {

class AudioTripController : public Behaviour {
public:
    AudioMixerSnapshot trip;
    AudioMixerSnapshot main;

    void TransitionToTrip(float seconds);
    void TransitionToMain(float seconds);
};

} // namespace bm
