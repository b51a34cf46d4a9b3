/*
 * Plays random footstep and mumble clips on two separate sources. Animation events reach
 * PlayFootstepSound through OnFootstep, and the clips come from currentFootsteps, which
 * FootstepSelectorScript replaces when the artist enters a floor zone.
 */
#include "game/audio/BrushmongerSoundScript.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/audio/RandomClip.h"

namespace bm {

BM_REGISTER_COMPONENT(BrushmongerSoundScript, Behaviour) {
    t.Field("brushmongerVoiceSource", &BrushmongerSoundScript::brushmongerVoiceSource);
    t.Field("brushMongerFootstepsSource", &BrushmongerSoundScript::brushMongerFootstepsSource);
    t.Field("mumbleSounds", &BrushmongerSoundScript::mumbleSounds);
    t.Field("woodFootsteps", &BrushmongerSoundScript::woodFootsteps);
    t.Field("gravelFootsteps", &BrushmongerSoundScript::gravelFootsteps);
    t.Field("stoneFootsteps", &BrushmongerSoundScript::stoneFootsteps);
    t.Field("carpetFootsteps", &BrushmongerSoundScript::carpetFootsteps);
    t.Field("currentFootsteps", &BrushmongerSoundScript::currentFootsteps);
    t.Message("PlayFootstepSound", &BrushmongerSoundScript::PlayFootstepSound);
    t.Message("PlayMumbleSound", &BrushmongerSoundScript::PlayMumbleSound);
    t.Message("OnFootstep", &BrushmongerSoundScript::OnFootstep);
}

void BrushmongerSoundScript::PlayFootstepSound() {
    AudioSource* s = brushMongerFootstepsSource.Get();
    if (!s) return;
    // A shift of up to five per cent either way keeps repeated clips from sounding identical. It
    // is set before playing so that it applies to this step.
    s->pitch = Random::Range(0.95f, 1.05f);
    if (auto clip = RandomClip(currentFootsteps)) s->PlayOneShot(clip);
}

void BrushmongerSoundScript::PlayMumbleSound() {
    RandomCheck = Random::Range(0, 19);
    // Only a draw of 1 goes on; any other result returns before the source or the clips are looked
    // at.
    if (RandomCheck != 1) return;
    AudioSource* s = brushmongerVoiceSource.Get();
    if (auto clip = RandomClip(mumbleSounds); s && clip) s->PlayOneShot(clip);
}

// The event's text is ignored, so left and right steps draw on the same set.
void BrushmongerSoundScript::OnFootstep(std::string) { PlayFootstepSound(); }

} // namespace bm
