#pragma once
// MusicControl: one per scene that has music; when the scene starts it asks the MusicManager
// for the scene's song, with an intro when it has an intro set. In the joke language "pi-to"
// every scene plays the pirate music instead.
//
//   scene file: { "type": "MusicControl", "song": "Music/Menu", "intro": ["Music/MenuIntro/A", ...] }

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace bm {

class MusicControl : public Behaviour {
public:
    static constexpr const char* PirateLanguage = "pi-to";
    static constexpr const char* PirateIntroFolder = "PirateMusic/Loop";
    static constexpr const char* PirateSongName = "PirateMusic/AffectPirateIntro-001";

    std::shared_ptr<AudioClip> song;
    std::vector<std::shared_ptr<AudioClip>> intro;
    float musicVolume = 1.0f;

    void Start() override;
    // Only in the pirate language: asks for the pirate music again.
    void Restart();

private:
    static bool PirateLanguageActive();
    void PlayPirateMusic();
};

} // namespace bm
