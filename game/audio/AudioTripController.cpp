/*
 * Exposes two mixer snapshots to scene data and messages; each message blends the mix into its
 * snapshot over the given number of seconds, and no state is kept here.
 */
#include "game/audio/AudioTripController.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(AudioTripController, Behaviour) {
    t.Field("trip", &AudioTripController::trip);
    t.Field("main", &AudioTripController::main);
    t.Message("TransitionToTrip", &AudioTripController::TransitionToTrip);
    t.Message("TransitionToMain", &AudioTripController::TransitionToMain);
}

void AudioTripController::TransitionToTrip(float seconds) { trip.TransitionTo(seconds); }
void AudioTripController::TransitionToMain(float seconds) { main.TransitionTo(seconds); }

} // namespace bm
