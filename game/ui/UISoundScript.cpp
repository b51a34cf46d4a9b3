/*
 * Plays the interface's sounds through two audio sources. Most handlers pass their clip set,
 * volume and pitch to PlayOn, which sets up the shared `uISS` source, so each call overrides what
 * the previous one left there. PlaySizeSound works on `sizeSource` instead and retunes it while
 * its clip is still running.
 */
#include "game/ui/UISoundScript.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/audio/RandomClip.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(UISoundScript, Behaviour) {
    t.Field("uISS", &UISoundScript::uISS);
    t.Field("sizeSource", &UISoundScript::sizeSource);
    t.Field("clickSound", &UISoundScript::clickSound);
    t.Field("clickVolume", &UISoundScript::clickVolume);
    t.Field("sliderSound", &UISoundScript::sliderSound);
    t.Field("sliderVolume", &UISoundScript::sliderVolume);
    t.Field("completeSound", &UISoundScript::completeSound);
    t.Field("completeVolume", &UISoundScript::completeVolume);
    t.Field("clearSound", &UISoundScript::clearSound);
    t.Field("clearVolume", &UISoundScript::clearVolume);
    t.Field("typeSound", &UISoundScript::typeSound);
    t.Field("typeVolume", &UISoundScript::typeVolume);
    t.Field("cCSound", &UISoundScript::cCSound);
    t.Field("cCVolume", &UISoundScript::cCVolume);
    t.Field("sizeSound", &UISoundScript::sizeSound);
    t.Field("sizeVolume", &UISoundScript::sizeVolume);
    t.Message("PlayClickSound", &UISoundScript::PlayClickSound);
    t.Message("PlaySliderSound", &UISoundScript::PlaySliderSound);
    t.Message("PlayCompleteSound", &UISoundScript::PlayCompleteSound);
    t.Message("PlayClearSound", &UISoundScript::PlayClearSound);
    t.Message("PlayTypeSound", &UISoundScript::PlayTypeSound);
    t.Message("PlayCCSound", &UISoundScript::PlayCCSound);
    t.Message("PlaySizeSound", &UISoundScript::PlaySizeSound);
}

void UISoundScript::PlayOn(const ClipSet& clips, float volume, float pitch) {
    AudioSource* s = uISS.Get();
    if (!s) return;
    s->volume = volume;
    s->pitch = pitch;
    // With no clip to play, nothing is started and the source keeps its old clip, though its
    // volume and pitch have already changed.
    if (auto clip = RandomClip(clips)) {
        s->clip = clip;
        s->Play();
    }
}

void UISoundScript::PlayClickSound() { PlayOn(clickSound, clickVolume, Random::Range(0.95f, 1.05f)); }
void UISoundScript::PlaySliderSound() { PlayOn(sliderSound, sliderVolume, 1.0f); }
void UISoundScript::PlayCompleteSound() { PlayOn(completeSound, completeVolume, 1.0f); }
void UISoundScript::PlayClearSound() { PlayOn(clearSound, clearVolume, 1.0f); }
void UISoundScript::PlayTypeSound() { PlayOn(typeSound, typeVolume, 1.0f); }
void UISoundScript::PlayCCSound() { PlayOn(cCSound, cCVolume, Random::Range(0.9f, 1.1f)); }

// Falls linearly as the value rises: on a slider from 0 to 100, a value of 50 gives t = 0.5 and a
// pitch of 1.15.
float UISoundScript::SizePitch(float value, float minimum, float maximum) {
    const float range = maximum - minimum;
    // A slider whose minimum equals its maximum would divide by zero; it gets t = 0 and so pitch
    // 1.5.
    const float t = range != 0.0f ? (value - minimum) / range : 0.0f;
    // Holds values outside the slider's range to the end pitches: 150 on a 0 to 100 slider would
    // give 0.45 and becomes 0.8.
    return std::clamp(1.5f + (0.8f - 1.5f) * t, 0.8f, 1.5f);
}

void UISoundScript::PlaySizeSound(Ref<Slider> slider) {
    AudioSource* s = sizeSource.Get();
    Slider* sl = slider.Get();
    if (!s || !sl) return;
    s->volume = sizeVolume;
    s->pitch = SizePitch(sl->value(), sl->minValue, sl->maxValue);
    // The pitch is set before this check, so a running clip follows the slider while it moves
    // instead of starting over at each change.
    if (s->isPlaying()) return;
    if (auto clip = RandomClip(sizeSound)) {
        s->clip = clip;
        s->Play();
    }
}

} // namespace bm
