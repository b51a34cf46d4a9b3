#pragma once
// AudioMixer: the groups every source plays through, their volumes in decibels, the
// parameters exposed to the game and the snapshots it moves between. Loaded from data
// ("audio/Mixer.json" under the assets; without one there is a single group "Master"):
//
//   { "defaultGroup": "sounds",
//     "groups": [ {"name": "Master"}, {"name": "music", "parent": "Master", "volume": 0}, ... ],
//     "parameters": { "MusicVolume": "music", "SoundVolume": "sounds" },
//     "snapshots": { "main": {"music": 0}, "trip": {"music": -6, "sounds": -3} } }
//
// A group's gain is its own volume + the active snapshot's value for it + the exposed
// parameter bound to it, all in dB, times its parent's gain; −80 dB or less is silence.
// Snapshot transitions run on the audio clock, so a rendered buffer shows them exactly.
// The whole mix then passes a peak limiter that keeps it under full scale.
//
//   AudioMixer::SetFloat("MusicVolume", -10);          AudioMixer::TransitionToSnapshot("trip", 2.0f);
//
// Configure/LoadDefault fail whole and leave the mixer as it was (LoadDefault falls back to
// "Master" alone). Main thread for everything here but GroupGains and Limit (audio thread).

#include "engine/core/Status.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace bm {

class AudioMixer {
public:
    static constexpr float SilenceDb = -80.0f;
    // The limiter's ceiling (about −0.2 dBFS).
    static constexpr float LimiterCeiling = 0.977f;

    // Replaces the mixer with the one described; on error the old one stays.
    static Status Configure(const nlohmann::json& description);
    // Configure from <assets>/audio/Mixer.json (logged and left as it is when the file is bad).
    static Status LoadDefault();
    // Back to a single "Master" group, no parameters or snapshots, limiter at rest; not configured.
    static void Reset();
    // Whether Configure or LoadDefault has run since the last Reset.
    static bool Configured();

    // Sets an exposed parameter in dB (values below −80 count as −80); false if there is no such parameter.
    static bool SetFloat(const std::string& parameter, float db);
    static bool GetFloat(const std::string& parameter, float& db);
    // Moves every group to the snapshot's values over `seconds` of audio; false if unknown.
    static bool TransitionToSnapshot(const std::string& snapshot, float seconds);

    // The index of a group by name (-1 if none); "" names the default group.
    static int FindGroup(const std::string& name);
    static std::vector<std::string> GroupNames();

    // For the audio thread (called under the mixer's lock): the linear gain of each group at
    // `frame` of the audio clock, written into `gains` (resized to the group count).
    static void GroupGains(long long frame, std::vector<float>& gains);
    // Limits interleaved stereo in place.
    static void Limit(float* samples, int frames);

    static float DbToGain(float db);
};

} // namespace bm
