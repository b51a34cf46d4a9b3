#pragma once
// AudioSource: plays one clip at a volume, pitch and stereo pan through a mixer group, once
// or looping, now or at a frame of the audio clock; and any number of one-shots on top.
// Its fields are read by the mixer once per frame (end of frame), so a volume written
// during a frame is heard from the next mixed block on. Playback is flat stereo (no 3D).
//
//   scene file: { "type": "AudioSource", "clip": "Brush/Stroke", "loop": true, "volume": 0,
//                 "playOnAwake": true, "outputAudioMixerGroup": "sounds" }
//   source->volume = 0.5f;   source->Play();   if (!source->isPlaying()) ...
//   intro->PlayScheduled(t);  song->PlayScheduled(t + intro->clip->length());   (no gap)

#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

namespace bm {

class AudioClip;
struct AudioVoice;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;    // 0..1
    float pitch = 1.0f;     // playback rate, 0.05..4 (also lowers or raises the pitch)
    float panStereo = 0.0f; // −1 left .. 1 right
    bool loop = false;
    bool playOnAwake = false; // plays whenever the source is enabled (stopped when disabled)
    std::string outputAudioMixerGroup; // a mixer group by name; "" is the mixer's default group

    // Starts the clip from its beginning (a playing source restarts) at the next mixed block.
    void Play();
    // Starts the clip exactly at `dspTime` seconds of the audio clock (AudioSystem::DspTime);
    // a time already past starts at the next mixed block.
    void PlayScheduled(double dspTime);
    // Plays `oneShot` once on top of whatever plays, at volume × volumeScale and the source's pitch and pan.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // True from Play (or PlayScheduled) until Stop or until the clip, not looping, and every
    // one-shot have played to their end.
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
