#pragma once
// UISoundScript: the interface's sound component, on the root of the UI canvas. Controls send
// their sound messages upwards and it receives them: each sets `uISS`'s volume and pitch and
// plays a random clip of its set (clicks and colour changes at a slightly random pitch). The
// brush-size slider's sweep plays on `sizeSource`, higher for a smaller size. It also keeps
// the live bid cards, oldest first (each card adds itself when it opens and removes itself
// when it closes).
//
//   okButton->gameObject()->SendMessageUpwards("PlayCompleteSound", {}, true);

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"

#include <list>
#include <memory>
#include <vector>

namespace bm {

class BidInstance;

class UISoundScript : public Behaviour {
public:
    using ClipSet = std::vector<std::shared_ptr<AudioClip>>;

    std::list<Ref<BidInstance>> bidBubbles;

    Ref<AudioSource> uISS;
    Ref<AudioSource> sizeSource;
    ClipSet clickSound, sliderSound, completeSound, clearSound, typeSound, cCSound, sizeSound;
    float clickVolume = 1.0f, sliderVolume = 1.0f, completeVolume = 1.0f, clearVolume = 1.0f, typeVolume = 1.0f,
          cCVolume = 1.0f, sizeVolume = 1.0f;

    void PlayClickSound();
    void PlaySliderSound();
    void PlayCompleteSound();
    void PlayClearSound();
    void PlayTypeSound();
    void PlayCCSound();
    void PlaySizeSound(Ref<Slider> slider);

    // The size sweep's pitch for a slider value: 1.5 at the minimum down to 0.8 at the maximum.
    static float SizePitch(float value, float minimum, float maximum);

private:
    void PlayOn(const ClipSet& clips, float volume, float pitch);
};

} // namespace bm
