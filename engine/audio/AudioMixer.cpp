/*
 * Keeps the mixer's groups, exposed parameters and snapshots in one shared state behind a mutex,
 * and turns them into the gains used for mixing. Configure parses a description into a separate
 * state and swaps it in when it is valid; LoadDefault feeds it the file and falls back to a single
 * group. SetFloat and TransitionToSnapshot then change decibel values, which GroupGains evaluates
 * for a given audio frame. Groups are referred to by index, and a parent precedes its children in
 * the list. Limit works on the finished mix and carries its gain from one buffer to the next.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace bm {

namespace {

struct MixerGroup {
    std::string name;
    // -1 marks a group without a parent.
    int parent = -1; // earlier in the list
    float volumeDb = 0.0f;
    // The value set through SetFloat; it is kept apart from the volume and the snapshot value, so
    // none of them overwrites another.
    float parameterDb = 0.0f;
    // the snapshot's value, moving from `fromDb` to `toDb` over [startFrame, endFrame)
    float fromDb = 0.0f;
    float toDb = 0.0f;
    long long startFrame = 0;
    long long endFrame = 0;

    // Linear in dB: going from 0 to -6 over 88200 frames gives -3 after 44100. An empty range, as
    // in a new group or a transition of zero seconds, yields the target at once and also avoids
    // dividing by zero.
    float SnapshotDb(long long frame) const {
        if (frame >= endFrame || endFrame <= startFrame) return toDb;
        if (frame <= startFrame) return fromDb;
        float t = static_cast<float>(frame - startFrame) / static_cast<float>(endFrame - startFrame);
        return fromDb + (toDb - fromDb) * t;
    }
};

// All indices here point into `groups`, so the group list and the maps must be replaced together
// under the lock. The list holds at least one group.
struct MixerState {
    std::mutex lock;
    std::vector<MixerGroup> groups{MixerGroup{.name = "Master"}};
    int defaultGroup = 0;
    std::map<std::string, int> parameters;
    // Snapshot name to group index to dB; groups a snapshot leaves out have no entry.
    std::map<std::string, std::map<int, float>> snapshots;
    float limiterGain = 1.0f;
    bool configured = false;
};

MixerState& M() {
    static MixerState m;
    return m;
}

// Fills `out` step by step and may leave it half filled on error, so it must be given a state that
// is not in use.
Status ParseMixer(const nlohmann::json& j, MixerState& out) {
    if (!j.is_object()) return Status::Error("mixer: expected an object");
    out.groups.clear();
    std::map<std::string, int> index;
    const nlohmann::json* groups = j.contains("groups") ? &j["groups"] : nullptr;
    if (!groups || !groups->is_array() || groups->empty()) return Status::Error("mixer: \"groups\" must be a non-empty array");
    for (const nlohmann::json& g : *groups) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) return Status::Error("mixer: every group needs a \"name\"");
        MixerGroup group{.name = g["name"].get<std::string>()};
        if (index.count(group.name)) return Status::Error("mixer: group \"" + group.name + "\" appears twice");
        if (g.contains("parent")) {
            // Looking up only the groups read so far rules out cycles and self-parenting, and lets
            // GroupGains compute all gains in one forward pass.
            if (!g["parent"].is_string() || !index.count(g["parent"].get<std::string>()))
                return Status::Error("mixer: group \"" + group.name + "\": its parent must be a group listed before it");
            group.parent = index[g["parent"].get<std::string>()];
        }
        if (g.contains("volume")) {
            if (!g["volume"].is_number()) return Status::Error("mixer: group \"" + group.name + "\": volume must be a number (dB)");
            group.volumeDb = g["volume"].get<float>();
        }
        // Registered after the parent check, so a group cannot name itself as parent.
        index[group.name] = static_cast<int>(out.groups.size());
        out.groups.push_back(group);
    }
    out.defaultGroup = 0;
    if (j.contains("defaultGroup")) {
        if (!j["defaultGroup"].is_string() || !index.count(j["defaultGroup"].get<std::string>()))
            return Status::Error("mixer: \"defaultGroup\" must name a group");
        out.defaultGroup = index[j["defaultGroup"].get<std::string>()];
    }
    out.parameters.clear();
    if (j.contains("parameters")) {
        if (!j["parameters"].is_object()) return Status::Error("mixer: \"parameters\" must map names to groups");
        for (const auto& [name, group] : j["parameters"].items()) {
            if (!group.is_string() || !index.count(group.get<std::string>()))
                return Status::Error("mixer: parameter \"" + name + "\" must name a group");
            out.parameters[name] = index[group.get<std::string>()];
        }
    }
    out.snapshots.clear();
    if (j.contains("snapshots")) {
        if (!j["snapshots"].is_object()) return Status::Error("mixer: \"snapshots\" must be an object");
        for (const auto& [name, values] : j["snapshots"].items()) {
            if (!values.is_object()) return Status::Error("mixer: snapshot \"" + name + "\" must map groups to dB");
            auto& snap = out.snapshots[name];
            for (const auto& [group, db] : values.items()) {
                if (!index.count(group) || !db.is_number())
                    return Status::Error("mixer: snapshot \"" + name + "\": \"" + group + "\" must be a group with a number");
                snap[index[group]] = db.get<float>();
            }
        }
    }
    return Status::Ok();
}

} // namespace

// 0 dB gives 1, -20 dB gives 0.1, and -80 dB or less gives exactly 0 rather than a tiny remainder.
float AudioMixer::DbToGain(float db) { return db <= SilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

Status AudioMixer::Configure(const nlohmann::json& description) {
    MixerState parsed;
    // Parsing happens without the lock and on a local state: an error leaves the running mixer
    // untouched, and the audio thread waits only for the moves below.
    if (Status s = ParseMixer(description, parsed); !s) return s;
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    m.groups = std::move(parsed.groups);
    m.defaultGroup = parsed.defaultGroup;
    m.parameters = std::move(parsed.parameters);
    m.snapshots = std::move(parsed.snapshots);
    m.limiterGain = 1.0f;
    m.configured = true;
    return Status::Ok();
}

Status AudioMixer::LoadDefault() {
    const std::string path = Paths::Join(Paths::Join(Paths::AssetsPath(), "audio"), "Mixer.json");
    if (!FileExists(path)) {
        Log::Info("Audio: no mixer description at {}; one group \"Master\"", path);
        Reset();
        std::lock_guard<std::mutex> g(M().lock);
        // Reset has just cleared this flag. Setting it again records that loading was attempted,
        // so callers that check Configured() do not look for the file each time.
        M().configured = true;
        return Status::Ok();
    }
    auto text = ReadTextFile(path, 1 << 20);
    Status s = text ? Status::Ok() : Status::Error(text.message());
    if (s) {
        // With exceptions turned off, bad JSON comes back as a discarded value, which is tested on
        // the next line.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        s = j.is_discarded() ? Status::Error(path + ": not valid JSON") : Configure(j);
        if (!s) s = Status::Error(path + ": " + s.message());
    }
    if (!s) {
        Log::Warning("Audio: {}; one group \"Master\"", s.message());
        // The mixer ends up usable with \"Master\" alone, yet the error is still returned to the
        // caller.
        Reset();
        std::lock_guard<std::mutex> g(M().lock);
        M().configured = true;
    }
    return s;
}

void AudioMixer::Reset() {
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    m.groups = {MixerGroup{.name = "Master"}};
    m.defaultGroup = 0;
    m.parameters.clear();
    m.snapshots.clear();
    m.limiterGain = 1.0f;
    m.configured = false;
}

bool AudioMixer::Configured() {
    std::lock_guard<std::mutex> g(M().lock);
    return M().configured;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    auto it = m.parameters.find(parameter);
    if (it == m.parameters.end()) return false;
    // Clamping to the silence limit keeps the stored value at -80 or above; GroupGains treats
    // exactly -80 as mute.
    m.groups[static_cast<size_t>(it->second)].parameterDb = std::max(db, SilenceDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) {
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    auto it = m.parameters.find(parameter);
    if (it == m.parameters.end()) return false;
    db = m.groups[static_cast<size_t>(it->second)].parameterDb;
    return true;
}

bool AudioMixer::TransitionToSnapshot(const std::string& snapshot, float seconds) {
    // The clock is read before the lock is taken, so the mixer's mutex is not held during a call
    // into the audio system.
    const long long now = AudioSystem::DspFrame();
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    auto it = m.snapshots.find(snapshot);
    if (it == m.snapshots.end()) return false;
    // Seconds become audio frames, 2.0 giving 88200; negative times count as zero and make the
    // change immediate.
    const long long length = std::max(0LL, static_cast<long long>(std::llround(static_cast<double>(seconds) * AudioClip::Frequency)));
    for (size_t i = 0; i < m.groups.size(); ++i) {
        MixerGroup& group = m.groups[i];
        auto value = it->second.find(static_cast<int>(i));
        // Starts from the value in effect right now, so interrupting a running transition causes
        // no jump. It has to be computed before the target and the frame range are overwritten.
        group.fromDb = group.SnapshotDb(now);
        // A group the snapshot does not mention returns to 0 dB instead of keeping the previous
        // snapshot's value.
        group.toDb = value == it->second.end() ? 0.0f : value->second;
        group.startFrame = now;
        group.endFrame = now + length;
    }
    return true;
}

// An index stays meaningful until the next Configure or Reset, which may reorder or shorten the
// list.
int AudioMixer::FindGroup(const std::string& name) {
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    if (name.empty()) return m.defaultGroup;
    for (size_t i = 0; i < m.groups.size(); ++i)
        if (m.groups[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AudioMixer::GroupNames() {
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    std::vector<std::string> names;
    for (const MixerGroup& group : m.groups) names.push_back(group.name);
    return names;
}

void AudioMixer::GroupGains(long long frame, std::vector<float>& gains) {
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    gains.resize(m.groups.size());
    for (size_t i = 0; i < m.groups.size(); ++i) {
        const MixerGroup& group = m.groups[i];
        float gain = DbToGain(group.volumeDb + group.SnapshotDb(frame) + group.parameterDb);
        // A muted parameter silences the group whatever the other terms add: with a volume of +10
        // dB the sum would be -70 dB, which is still above the silence limit.
        if (group.parameterDb <= SilenceDb) gain = 0.0f;
        // The parent's entry is already final because parents come first. A group at -6 dB under
        // one at -20 dB gets about 0.501 * 0.1 = 0.05.
        gains[i] = group.parent >= 0 ? gain * gains[static_cast<size_t>(group.parent)] : gain;
    }
}

void AudioMixer::Limit(float* samples, int frames) {
    MixerState& m = M();
    std::lock_guard<std::mutex> g(m.lock);
    // Instant attack, so no sample passes the ceiling; recovers with a 50 ms time constant.
    constexpr float release = 1.0f / (0.05f * AudioClip::Frequency);
    // Continues from the previous buffer's gain, so the recovery runs smoothly across buffer
    // borders.
    float gain = m.limiterGain;
    for (int f = 0; f < frames; ++f) {
        float& l = samples[f * 2];
        float& r = samples[f * 2 + 1];
        // Both channels share the louder one's peak and get the same gain, which preserves the
        // stereo balance.
        float peak = std::max(std::abs(l), std::abs(r));
        // A peak of 2.0 at gain 1 lowers the gain to 0.977 / 2 = 0.4885. The peak cannot be zero
        // here, since the product has to exceed a positive ceiling.
        if (peak * gain > LimiterCeiling) gain = LimiterCeiling / peak;
        // clamped too, so that rounding in gain * peak cannot pass the ceiling
        l = std::clamp(l * gain, -LimiterCeiling, LimiterCeiling);
        r = std::clamp(r * gain, -LimiterCeiling, LimiterCeiling);
        // Each frame closes 1/2205 of the gap to 1, so after 2205 frames about 37% of it is left:
        // from 0.4885 the gain has climbed to roughly 0.81.
        gain = std::min(1.0f, gain + (1.0f - gain) * release);
    }
    m.limiterGain = gain;
}

} // namespace bm
