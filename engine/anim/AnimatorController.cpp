#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace bm {

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view n) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ParseError(where + ": " + what); }

const nlohmann::json& Need(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
    return j[key];
}

std::string NeedString(const nlohmann::json& j, const char* key, const std::string& where) {
    const auto& v = Need(j, key, where);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(where, std::string("\"") + key + "\" must be a non-empty string");
    return v.get<std::string>();
}

float OptFloat(const nlohmann::json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}

bool OptBool(const nlohmann::json& j, const char* key, bool fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
}

ClipChannel ParseChannel(const std::string& s, const std::string& where) {
    static const std::pair<const char*, ClipChannel> names[] = {
        {"position.x", ClipChannel::PositionX}, {"position.y", ClipChannel::PositionY}, {"position.z", ClipChannel::PositionZ},
        {"rotation.x", ClipChannel::RotationX}, {"rotation.y", ClipChannel::RotationY}, {"rotation.z", ClipChannel::RotationZ},
        {"scale.x", ClipChannel::ScaleX},       {"scale.y", ClipChannel::ScaleY},       {"scale.z", ClipChannel::ScaleZ},
    };
    for (auto& [n, c] : names)
        if (s == n) return c;
    Fail(where, "unknown channel \"" + s + "\"");
}

AnimationClip ParseClip(const std::string& name, const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "a clip must be an object");
    AnimationClip clip;
    clip.name = name;
    clip.length = OptFloat(j, "length", 1.0f, where);
    if (!(clip.length > 0.0f)) Fail(where, "\"length\" must be positive");
    clip.loop = OptBool(j, "loop", false, where);
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) Fail(where, "\"tracks\" must be an array");
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            const auto& t = j["tracks"][i];
            std::string tw = where + ": tracks[" + std::to_string(i) + "]";
            ClipTrack track;
            if (!t.is_object()) Fail(tw, "a track must be an object");
            if (t.contains("path") && !t["path"].is_string()) Fail(tw, "\"path\" must be a string");
            track.path = t.value("path", "");
            track.channel = ParseChannel(NeedString(t, "channel", tw), tw);
            track.smooth = OptBool(t, "smooth", false, tw);
            const auto& keys = Need(t, "keys", tw);
            if (!keys.is_array() || keys.empty()) Fail(tw, "\"keys\" must be a non-empty array of [time, value]");
            for (const auto& k : keys) {
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) Fail(tw, "each key must be [time, value]");
                track.keys.push_back({k[0].get<float>(), k[1].get<float>()});
            }
            if (!std::is_sorted(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; }))
                Fail(tw, "keys must be in time order");
            clip.tracks.push_back(std::move(track));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) Fail(where, "\"events\" must be an array");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            const auto& e = j["events"][i];
            std::string ew = where + ": events[" + std::to_string(i) + "]";
            ClipEvent ev;
            ev.time = OptFloat(e, "time", 0.0f, ew);
            if (ev.time < 0.0f || ev.time > clip.length) Fail(ew, "\"time\" must lie within the clip");
            ev.function = NeedString(e, "function", ew);
            int args = static_cast<int>(e.contains("float")) + static_cast<int>(e.contains("int")) + static_cast<int>(e.contains("string"));
            if (args > 1) Fail(ew, "an event takes at most one of \"float\", \"int\" and \"string\"");
            if (e.contains("float")) {
                ev.argument = OptFloat(e, "float", 0.0f, ew);
            } else if (e.contains("int")) {
                if (!e["int"].is_number_integer()) Fail(ew, "\"int\" must be an integer");
                ev.argument = e["int"].get<int>();
            } else if (e.contains("string")) {
                if (!e["string"].is_string()) Fail(ew, "\"string\" must be a string");
                ev.argument = e["string"].get<std::string>();
            }
            clip.events.push_back(std::move(ev));
        }
        std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    return clip;
}

AnimatorConditionMode ParseMode(const std::string& s, const std::string& where) {
    static const std::pair<const char*, AnimatorConditionMode> names[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
    };
    for (auto& [n, m] : names)
        if (s == n) return m;
    Fail(where, "unknown condition mode \"" + s + "\"");
}

void CheckModeFits(AnimatorConditionMode mode, AnimatorParameterType type, const std::string& where) {
    bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool ok = false;
    switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot: ok = boolish; break;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less: ok = !boolish; break;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual: ok = type == AnimatorParameterType::Int; break;
    }
    if (!ok) Fail(where, "the condition mode does not fit the parameter's type");
}

AnimatorParameter ParseParameter(const nlohmann::json& p, const AnimatorController& c, const std::string& pw) {
    AnimatorParameter param;
    param.name = NeedString(p, "name", pw);
    if (c.FindParameter(param.name) >= 0) Fail(pw, "duplicate parameter \"" + param.name + "\"");
    std::string type = NeedString(p, "type", pw);
    if (type == "Float") {
        param.type = AnimatorParameterType::Float;
        param.defaultFloat = OptFloat(p, "default", 0.0f, pw);
    } else if (type == "Int") {
        param.type = AnimatorParameterType::Int;
        param.defaultInt = static_cast<int>(OptFloat(p, "default", 0.0f, pw));
    } else if (type == "Bool") {
        param.type = AnimatorParameterType::Bool;
        param.defaultBool = OptBool(p, "default", false, pw);
    } else if (type == "Trigger") {
        param.type = AnimatorParameterType::Trigger;
    } else {
        Fail(pw, "unknown parameter type \"" + type + "\"");
    }
    return param;
}

void ParseParameters(const nlohmann::json& doc, AnimatorController& c, const std::string& file) {
    if (!doc.contains("parameters")) return;
    if (!doc["parameters"].is_array()) Fail(file, "parameters: expected an array");
    for (size_t i = 0; i < doc["parameters"].size(); ++i)
        c.parameters.push_back(ParseParameter(doc["parameters"][i], c, file + ": parameters[" + std::to_string(i) + "]"));
}

// Fills c.clips; returns each clip's index by name.
std::map<std::string, int> ParseClips(const nlohmann::json& doc, AnimatorController& c, const std::string& file) {
    std::map<std::string, int> clipIndex;
    if (!doc.contains("clips")) return clipIndex;
    if (!doc["clips"].is_object()) Fail(file, "clips: expected an object of name to clip");
    for (auto& [name, j] : doc["clips"].items()) {
        clipIndex[name] = static_cast<int>(c.clips.size());
        c.clips.push_back(ParseClip(name, j, file + ": clips." + name));
    }
    return clipIndex;
}

// The index of the clip named by `key` in `j`.
int ClipRef(const std::map<std::string, int>& clipIndex, const nlohmann::json& j, const char* key, const std::string& where) {
    std::string n = NeedString(j, key, where);
    auto it = clipIndex.find(n);
    if (it == clipIndex.end()) Fail(where, "no clip named \"" + n + "\"");
    return it->second;
}

void ParseBlend(const nlohmann::json& b, const AnimatorController& c, const std::map<std::string, int>& clipIndex,
                AnimatorStateDef& st, const std::string& bw) {
    std::string param = NeedString(b, "parameter", bw);
    st.blendParameter = c.FindParameter(param);
    if (st.blendParameter < 0 || c.parameters[st.blendParameter].type != AnimatorParameterType::Float)
        Fail(bw, "\"" + param + "\" is not a float parameter");
    const auto& children = Need(b, "children", bw);
    if (!children.is_array() || children.empty()) Fail(bw, "\"children\" must be a non-empty array");
    for (const auto& ch : children) st.blend.push_back({ClipRef(clipIndex, ch, "clip", bw), OptFloat(ch, "threshold", 0.0f, bw)});
    std::stable_sort(st.blend.begin(), st.blend.end(), [](auto& a, auto& b2) { return a.threshold < b2.threshold; });
}

AnimatorStateDef ParseState(const nlohmann::json& s, const AnimatorController& c, const std::map<std::string, int>& clipIndex,
                            const AnimatorLayerDef& layer, const std::string& lw, size_t si) {
    AnimatorStateDef st;
    st.name = NeedString(s, "name", lw + ": states[" + std::to_string(si) + "]");
    std::string sw = lw + ": " + st.name;
    for (const auto& other : layer.states)
        if (other.name == st.name) Fail(sw, "duplicate state name");
    st.speed = OptFloat(s, "speed", 1.0f, sw);
    if (s.contains("clip") && s.contains("blend")) Fail(sw, "a state has a clip or a blend, not both");
    if (s.contains("clip")) st.clip = ClipRef(clipIndex, s, "clip", sw);
    if (s.contains("blend")) ParseBlend(s["blend"], c, clipIndex, st, sw + ": blend");
    if (s.contains("behaviours")) {
        if (!s["behaviours"].is_array()) Fail(sw, "\"behaviours\" must be an array");
        for (const auto& b : s["behaviours"]) {
            StateBehaviourDef entry;
            entry.type = NeedString(b, "type", sw + ": behaviours");
            entry.fields = b;
            entry.fields.erase("type");
            st.behaviours.push_back(std::move(entry));
        }
    }
    return st;
}

// The index of the state named `n` in the layer.
int StateRef(const AnimatorLayerDef& layer, const std::string& n, const std::string& where) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == n) return static_cast<int>(i);
    Fail(where, "no state named \"" + n + "\"");
}

AnimatorCondition ParseCondition(const nlohmann::json& cj, const AnimatorController& c, const std::string& tw) {
    AnimatorCondition cond;
    cond.mode = ParseMode(NeedString(cj, "mode", tw), tw);
    std::string pn = NeedString(cj, "parameter", tw);
    cond.parameter = c.FindParameter(pn);
    if (cond.parameter < 0) Fail(tw, "no parameter named \"" + pn + "\"");
    CheckModeFits(cond.mode, c.parameters[cond.parameter].type, tw);
    cond.threshold = OptFloat(cj, "threshold", 0.0f, tw);
    return cond;
}

AnimatorTransition ParseTransition(const nlohmann::json& t, const AnimatorController& c, const AnimatorLayerDef& layer,
                                   const std::string& tw) {
    AnimatorTransition tr;
    std::string from = NeedString(t, "from", tw);
    tr.from = from == "Any State" ? -1 : StateRef(layer, from, tw);
    tr.to = StateRef(layer, NeedString(t, "to", tw), tw);
    tr.hasExitTime = OptBool(t, "hasExitTime", false, tw);
    tr.exitTime = OptFloat(t, "exitTime", 1.0f, tw);
    tr.duration = std::max(0.0f, OptFloat(t, "duration", 0.0f, tw));
    tr.canTransitionToSelf = OptBool(t, "canTransitionToSelf", false, tw);
    if (t.contains("conditions")) {
        if (!t["conditions"].is_array()) Fail(tw, "\"conditions\" must be an array");
        for (const auto& cj : t["conditions"]) tr.conditions.push_back(ParseCondition(cj, c, tw));
    }
    if (!tr.hasExitTime && tr.conditions.empty()) Fail(tw, "a transition needs conditions or an exit time");
    return tr;
}

AnimatorLayerDef ParseLayer(const nlohmann::json& l, const AnimatorController& c, const std::map<std::string, int>& clipIndex,
                            size_t li, const std::string& lw) {
    AnimatorLayerDef layer;
    layer.name = l.contains("name") && l["name"].is_string() ? l["name"].get<std::string>() : "Layer " + std::to_string(li);
    layer.weight = OptFloat(l, "weight", 1.0f, lw);
    const auto& states = Need(l, "states", lw);
    if (!states.is_array() || states.empty()) Fail(lw, "\"states\" must be a non-empty array");
    for (size_t si = 0; si < states.size(); ++si) layer.states.push_back(ParseState(states[si], c, clipIndex, layer, lw, si));
    layer.defaultState = l.contains("defaultState") ? StateRef(layer, NeedString(l, "defaultState", lw), lw) : 0;
    if (l.contains("transitions")) {
        if (!l["transitions"].is_array()) Fail(lw, "\"transitions\" must be an array");
        for (size_t ti = 0; ti < l["transitions"].size(); ++ti)
            layer.transitions.push_back(
                ParseTransition(l["transitions"][ti], c, layer, lw + ": transitions[" + std::to_string(ti) + "]"));
    }
    return layer;
}

// Parameters first (states and conditions refer to them), then clips, then the layers.
std::shared_ptr<AnimatorController> ParseDoc(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object()) Fail(file, "(root): expected an object");
    auto c = std::make_shared<AnimatorController>();
    ParseParameters(doc, *c, file);
    std::map<std::string, int> clipIndex = ParseClips(doc, *c, file);
    const auto& layers = Need(doc, "layers", file);
    if (!layers.is_array() || layers.empty()) Fail(file, "layers: expected a non-empty array");
    for (size_t li = 0; li < layers.size(); ++li)
        c->layers.push_back(ParseLayer(layers[li], *c, clipIndex, li, file + ": layers[" + std::to_string(li) + "]"));
    return c;
}

struct Cache {
    std::string assets;
    std::map<std::string, std::shared_ptr<const AnimatorController>> byName;
};

Cache& TheCache() {
    static Cache c;
    return c;
}

// Controller names are relative asset names of letters, digits, "_", "-", " " and ".", with
// "/" between parts.
bool ValidName(const std::string& n) {
    if (!Paths::IsSafeRelative(n)) return false;
    return std::all_of(n.begin(), n.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == ' ' || ch == '/' || ch == '.';
    });
}

} // namespace

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Parse(const nlohmann::json& doc, const std::string& file) {
    try {
        std::shared_ptr<const AnimatorController> c = ParseDoc(doc, file);
        return c;
    } catch (const ParseError& e) {
        return Status::Error(e.what());
    } catch (const nlohmann::json::exception& e) {
        return Status::Error(file + ": " + e.what());
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    auto& cache = TheCache();
    if (cache.assets != Paths::AssetsPath()) {
        cache.byName.clear();
        cache.assets = Paths::AssetsPath();
    }
    if (auto it = cache.byName.find(name); it != cache.byName.end()) return it->second;
    if (!ValidName(name)) {
        Log::Error("Animator: invalid controller name \"{}\"", name);
        return nullptr;
    }
    std::string file = Paths::Join(Paths::Join(Paths::AssetsPath(), "animators"), name + ".json");
    auto text = ReadTextFile(file);
    if (!text) {
        Log::Error("Animator: no controller \"{}\" ({})", name, file);
        return nullptr;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("{}: (root): not valid JSON", file);
        return nullptr;
    }
    auto parsed = Parse(doc, file);
    if (!parsed) {
        Log::Error("{}", parsed.message());
        return nullptr;
    }
    auto c = std::const_pointer_cast<AnimatorController>(parsed.value());
    c->name = name;
    cache.byName[name] = c;
    return c;
}

void AnimatorController::ClearCache() { TheCache().byName.clear(); }

} // namespace bm
