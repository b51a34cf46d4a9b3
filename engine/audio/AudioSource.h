#pragma once
// AudioSource: plays one clip at a volume, once or looping. Its fields are read by the
// mixer once per frame (end of frame), so a volume written during a frame is heard from the
// next mixed block on.
//
//   scene file: { "type": "AudioSource", "clip": "Brush/Stroke", "loop": true, "volume": 0, "playOnAwake": true }
//   source->volume = 0.5f;   source->Play();   if (!source->isPlaying()) ...

#include "engine/core/Behaviour.h"

#include <memory>

namespace bm {

class AudioClip;
struct AudioVoice;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f; // 0..1
    bool loop = false;
    bool playOnAwake = false; // plays whenever the source is enabled (stopped when disabled)

    // Starts the clip from its beginning (a playing source restarts).
    void Play();
    void Stop();
    // True from Play until Stop, or until a clip that does not loop has played to its end.
    bool isPlaying() const;
    // Seconds into the clip of the playing voice.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<AudioVoice>& voice() const { return voice_; }

private:
    std::shared_ptr<AudioVoice> voice_;
};

} // namespace bm
