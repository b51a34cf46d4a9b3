#pragma once
// Scene-file references to parts of the mixer by name: a group and a snapshot.
//
//   scene file: { "type": "SceneTransitioner", "mainShot": "mainShot" }   (a snapshot)
//               { "type": "AudioOptions", "music": "music", "sounds": "sounds" } (groups)
//   mainShot.TransitionTo(3.0f);
//
// Names are checked when used (the mixer is read when the first source plays), not when read.

#include "engine/core/FieldCodec.h"

#include <string>

namespace bm {

struct AudioMixerGroup {
    std::string name;
    bool IsValid() const;
};

struct AudioMixerSnapshot {
    std::string name;
    // Starts the mixer's move to this snapshot; false (with a warning) if there is none of that name.
    bool TransitionTo(float seconds) const;
};

template <> struct FieldCodec<AudioMixerGroup> {
    static void Read(const nlohmann::json& j, AudioMixerGroup& v, ReadContext& ctx);
    static nlohmann::json Write(const AudioMixerGroup& v, WriteContext& ctx);
};

template <> struct FieldCodec<AudioMixerSnapshot> {
    static void Read(const nlohmann::json& j, AudioMixerSnapshot& v, ReadContext& ctx);
    static nlohmann::json Write(const AudioMixerSnapshot& v, WriteContext& ctx);
};

} // namespace bm
