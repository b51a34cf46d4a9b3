#pragma once
// AudienceController: the murmur of a theatre audience behind the curtains. It fades in when
// it starts and settles to a lower level once the menu's intro has played; the curtains
// opening quiet it (with a last sound of the audience falling silent), closing brings it back.
// The last one created is `instance`.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace bm {

class AudienceController : public Behaviour {
public:
    Ref<AudioSource> audienceLoopSource;
    Ref<AudioSource> audienceEndSource;
    std::shared_ptr<AudioClip> MenuIntro; // its length is the wait before the murmur settles
    bool starting = false;
    bool AudienceQuiet = false;
    float audienceStartVolume = 0.6f;
    float audienceMusicVolume = 0.3f;
    float fadeSpeed = 0.3f;

    static AudienceController* instance() { return instance_.Get(); }

    void FadeIn();
    // The curtains opening.
    void FadeOut();
    // The curtains closing.
    void QuietFadeIn();

    void Awake() override;
    void Start() override;

private:
    Routine FadeInRoutine();
    Routine MusicAdaption();
    Routine FadeOutRoutine();
    Routine QuietFadeInRoutine();

    static inline Ref<AudienceController> instance_;
};

} // namespace bm
