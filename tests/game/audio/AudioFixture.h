/*
 * Lets a test pull the mix itself and compare exact samples instead of opening a playback device.
 * Setup starts the engine and then installs the mixer configuration; a test builds constant-valued
 * clips and sources, plays them, renders, and recognises a clip by its level in the buffer. The
 * device flag and the mixer are static, so teardown has to put both back.
 */
#pragma once
// AudioFixture: a bare engine whose mixer is rendered into buffers by the test (no device),
// with the game's groups and parameters, and helpers for clips and sources.

#include "tests/support/EngineFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace bm::test {

class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        AudioSystem::openDevice = false;
        EngineFixture::SetUp();
        ASSERT_TRUE(AudioMixer::Configure(nlohmann::json::parse(R"({
            "defaultGroup": "sounds",
            "groups": [{"name": "Master"}, {"name": "music", "parent": "Master"}, {"name": "sounds", "parent": "Master"}],
            "parameters": {"MusicVolume": "music", "SoundVolume": "sounds"}})")).ok());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AudioMixer::Reset();
        AudioSystem::openDevice = true;
    }

    // A mono clip holding `value` for `frames` frames.
    static std::shared_ptr<AudioClip> Constant(float value, int frames, const std::string& name = "constant") {
        // The count must not be negative, since the cast to size_t would turn it into a huge
        // length.
        return AudioClip::FromSamples(std::vector<float>(static_cast<size_t>(frames), value), name, 1);
    }
    // Names are the prefix plus an index, so Set(2, "buy") gives "buy0" and "buy1"; a count of 0
    // gives an empty set.
    static std::vector<std::shared_ptr<AudioClip>> Set(int count, const std::string& prefix, float value = 0.5f, int frames = 4410) {
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (int i = 0; i < count; ++i) clips.push_back(Constant(value, frames, prefix + std::to_string(i)));
        return clips;
    }
    AudioSource* NewSource(const std::string& name, GameObject* parent = nullptr, const std::string& group = "") {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        auto* s = go->AddComponent<AudioSource>();
        s->outputAudioMixerGroup = group;
        return s;
    }
    // Left and right samples alternate in a rendered buffer, so frame 3 has its left sample at
    // index 6.
    static float LeftAt(const std::vector<float>& buffer, size_t frame) { return buffer[frame * 2]; }
};

} // namespace bm::test
