/*
 * Resolves named references to mixer groups and snapshots and reads and writes them as JSON
 * strings, with an empty name stored as null. Reading checks just the JSON type; the name is
 * looked up on use, after EnsureMixer has loaded the mixer if nothing has configured it yet.
 */
#include "engine/audio/AudioMixerRefs.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace bm {

namespace {

std::string ReadMixerName(const nlohmann::json& j, const char* what) {
    if (j.is_null()) return {};
    if (!j.is_string()) throw FieldError(std::string("expected the name of a mixer ") + what + " or null");
    return j.get<std::string>();
}

void EnsureMixer() {
    // The result is dropped because a failed load still leaves a configured mixer with one group.
    if (!AudioMixer::Configured()) (void)AudioMixer::LoadDefault();
}

} // namespace

bool AudioMixerGroup::IsValid() const {
    EnsureMixer();
    // FindGroup takes an empty name as the default group, so an unset reference must be ruled out
    // first.
    return !name.empty() && AudioMixer::FindGroup(name) >= 0;
}

bool AudioMixerSnapshot::TransitionTo(float seconds) const {
    EnsureMixer();
    if (AudioMixer::TransitionToSnapshot(name, seconds)) return true;
    Log::Warning("Audio: no mixer snapshot \"{}\"", name);
    return false;
}

void FieldCodec<AudioMixerGroup>::Read(const nlohmann::json& j, AudioMixerGroup& v, ReadContext&) { v.name = ReadMixerName(j, "group"); }

nlohmann::json FieldCodec<AudioMixerGroup>::Write(const AudioMixerGroup& v, WriteContext&) {
    return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
}

void FieldCodec<AudioMixerSnapshot>::Read(const nlohmann::json& j, AudioMixerSnapshot& v, ReadContext&) { v.name = ReadMixerName(j, "snapshot"); }

nlohmann::json FieldCodec<AudioMixerSnapshot>::Write(const AudioMixerSnapshot& v, WriteContext&) {
    return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
}

} // namespace bm
