/*
 * Carries volume settings between the sliders, the stored preferences and the mixer. At boot the
 * preferences go straight to the mixer; when the screen is enabled they go to the sliders, and
 * each later slider change is sent to the mixer and then stored. Both paths use ApplyVolume, so
 * muting works the same in each.
 */
#include "game/audio/AudioOptions.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/data/Prefs.h"

namespace bm {

BM_REGISTER_COMPONENT(AudioOptions, Behaviour) {
    t.Field("sounds", &AudioOptions::sounds);
    t.Field("music", &AudioOptions::music);
    t.Field("musicSlider", &AudioOptions::musicSlider);
    t.Field("soundSlider", &AudioOptions::soundSlider);
    t.Message("ChangeMusicVolume", &AudioOptions::ChangeMusicVolume);
    t.Message("ChangeMasterVolume", &AudioOptions::ChangeMasterVolume);
}

void AudioOptions::ApplyVolume(const char* parameter, float sliderValue, const char* mutedMessage) {
    // Setting a parameter needs a loaded mixer, and a slider may be the first to ask for one.
    if (!AudioMixer::Configured()) (void)AudioMixer::LoadDefault();
    // The exact comparison relies on the sliders moving in whole steps. A value of -34 is passed
    // on as it is, while -35 becomes -80.
    if (sliderValue == MuteSliderValue) {
        AudioMixer::SetFloat(parameter, MutedDb);
        if (mutedMessage) Log::Info("{}", mutedMessage);
    } else {
        AudioMixer::SetFloat(parameter, sliderValue);
    }
}

void AudioOptions::ApplyStoredVolumes() {
    (void)AudioMixer::LoadDefault();
    ApplyVolume(MusicParameter, Prefs::GetFloat(MusicPrefsKey, DefaultMusicDb), nullptr);
    ApplyVolume(SoundParameter, Prefs::GetFloat(SoundPrefsKey, DefaultSoundDb), nullptr);
}

void AudioOptions::ChangeMusicVolume(Ref<Slider> slider) {
    Slider* s = slider.Get();
    if (!s) return;
    // An invalid group only causes a warning: the volume is set through the parameter name, not
    // through the group.
    if (!music.IsValid()) Log::Warning("AudioOptions: the music group \"{}\" is not in the mixer", music.name);
    ApplyVolume(MusicParameter, s->value(), "AudioOptions: Muted music");
    // Stores the slider's own value rather than the muted level, so it can be shown on the slider
    // again and still be recognised as mute.
    Prefs::SetFloat(MusicPrefsKey, s->value());
}

void AudioOptions::ChangeMasterVolume(Ref<Slider> slider) {
    Slider* s = slider.Get();
    if (!s) return;
    if (!sounds.IsValid()) Log::Warning("AudioOptions: the sounds group \"{}\" is not in the mixer", sounds.name);
    ApplyVolume(SoundParameter, s->value(), "AudioOptions: Muted sound");
    Prefs::SetFloat(SoundPrefsKey, s->value());
}

// A reference set in the scene wins. Otherwise only direct children are compared by name, and the
// first match decides, even if it holds no slider.
Slider* AudioOptions::FindSlider(const Ref<Slider>& set, const char* childName) const {
    if (Slider* s = set.Get()) return s;
    for (Transform* child : gameObject()->transform()->children())
        if (child->gameObject()->name == childName) return child->gameObject()->GetComponentInChildren<Slider>(true);
    return nullptr;
}

void AudioOptions::OnEnable() {
    Slider* m = FindSlider(musicSlider, "MusicVolume");
    // The child is called "MasterVolume", but it drives the "SoundVolume" parameter and
    // preference.
    Slider* v = FindSlider(soundSlider, "MasterVolume");
    if (m) m->SetValue(Prefs::GetFloat(MusicPrefsKey, DefaultMusicDb));
    if (v) v->SetValue(Prefs::GetFloat(SoundPrefsKey, DefaultSoundDb));
    // From now on each move of a slider is heard and stored at once.
    if (listening_) return;
    listening_ = true;
    if (m) m->onValueChanged.AddListener([this, ref = Ref<Slider>(m)](float) { ChangeMusicVolume(ref); }, this);
    if (v) v->onValueChanged.AddListener([this, ref = Ref<Slider>(v)](float) { ChangeMasterVolume(ref); }, this);
}

} // namespace bm
