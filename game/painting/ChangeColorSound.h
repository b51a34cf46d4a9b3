#pragma once
// ChangeColorSound: the sound of a colour pick. The easel screen sends "PlayCCSound" upwards on
// every pick; this plays one of `CCSounds`, drawn uniformly, at a pitch drawn from 0.9 to 1.1,
// on `CCAudioSource`. With no clips or no source a pick is silent (the easel screen leaves it
// so: the canvas's UISoundScript plays the pick sound).

#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace bm {

class AudioClip;
class AudioSource;

class ChangeColorSound : public Behaviour {
public:
    Ref<AudioSource> CCAudioSource;
    std::vector<std::shared_ptr<AudioClip>> CCSounds;

    void PlayCCSound();
};

} // namespace bm
