/*
 * Handles a click in two independent steps: the sound needs a source and a clip, the count only
 * needs SteamIntegration. A click on an object without a source or sounds is therefore still
 * counted.
 */
#include "game/audio/PlaySoundOnClick.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/audio/RandomClip.h"
#include "game/platform/SteamIntegration.h"

namespace bm {

BM_REGISTER_COMPONENT(PlaySoundOnClick, Behaviour) {
    t.Field("clickSource", &PlaySoundOnClick::clickSource);
    t.Field("randomPitchMin", &PlaySoundOnClick::randomPitchMin);
    t.Field("randomPitchMax", &PlaySoundOnClick::randomPitchMax);
    t.Field("sounds", &PlaySoundOnClick::sounds);
    t.Message("OnPlayerClick", &PlaySoundOnClick::OnPlayerClick);
}

void PlaySoundOnClick::OnPlayerClick() {
    if (AudioSource* s = clickSource.Get()) {
        // Set before the one-shot starts, so that the new pitch applies to this click.
        s->pitch = Random::Range(randomPitchMin, randomPitchMax);
        if (auto clip = RandomClip(sounds)) s->PlayOneShot(clip);
    }
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->IncrementSoundClicks();
}

} // namespace bm
