/*
 * Plays the opening or closing clip on one shared source, so the later request replaces the clip
 * of the earlier one.
 */
#include "game/audio/CurtainSoundPlayer.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(CurtainSoundPlayer, Behaviour) {
    t.Field("CurtainAudioSource", &CurtainSoundPlayer::CurtainAudioSource);
    t.Field("OpenCurtain", &CurtainSoundPlayer::OpenCurtain);
    t.Field("CloseCurtain", &CurtainSoundPlayer::CloseCurtain);
    t.Message("PlayOpenSound", &CurtainSoundPlayer::PlayOpenSound);
    t.Message("PlayCloseSound", &CurtainSoundPlayer::PlayCloseSound);
}

void CurtainSoundPlayer::PlayClip(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* s = CurtainAudioSource.Get();
    // Tested before the source is touched: a missing or zero-length clip leaves whatever it is
    // playing alone.
    if (!s || !clip || clip->length() <= 0.0f) return;
    s->clip = clip;
    s->Play();
}

void CurtainSoundPlayer::PlayOpenSound() { PlayClip(OpenCurtain); }
void CurtainSoundPlayer::PlayCloseSound() { PlayClip(CloseCurtain); }

} // namespace bm
