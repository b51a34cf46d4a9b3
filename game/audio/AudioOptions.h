#pragma once
// AudioOptions: the music and sound volume sliders of the options screen. Slider values are
// decibels in whole steps from −35 to 0; −35 mutes the group (−80 dB in the mixer) while the
// preference keeps −35. The stored volumes are applied at start-up too (ApplyStoredVolumes),
// so a player who muted the music does not hear it again on the next run.
//
//   scene file: { "type": "AudioOptions", "music": "music", "sounds": "sounds",
//                 "musicSlider": {"ref": "...", "component": "Slider"}, ... }
// When enabled it shows the stored values on the sliders and from then on listens to them.

#include "engine/audio/AudioMixerRefs.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"

namespace bm {

class AudioOptions : public Behaviour {
public:
    static constexpr const char* MusicPrefsKey = "MusicVolume";
    static constexpr const char* SoundPrefsKey = "SoundVolume";
    static constexpr const char* MusicParameter = "MusicVolume";
    static constexpr const char* SoundParameter = "SoundVolume";
    static constexpr float DefaultMusicDb = -10.0f;
    static constexpr float DefaultSoundDb = 0.0f;
    static constexpr float MuteSliderValue = -35.0f;
    static constexpr float MutedDb = -80.0f;

    AudioMixerGroup sounds;
    AudioMixerGroup music;
    // The two sliders; when unset, the Slider under the child "MusicVolume" / "MasterVolume".
    Ref<Slider> musicSlider;
    Ref<Slider> soundSlider;

    // Sets both mixer parameters from the preferences (the boot call).
    static void ApplyStoredVolumes();

    void ChangeMusicVolume(Ref<Slider> slider);
    void ChangeMasterVolume(Ref<Slider> slider);

    void OnEnable() override;

private:
    static void ApplyVolume(const char* parameter, float sliderValue, const char* mutedMessage);
    Slider* FindSlider(const Ref<Slider>& set, const char* childName) const;

    bool listening_ = false; // the sliders call back since the first enable
};

} // namespace bm
