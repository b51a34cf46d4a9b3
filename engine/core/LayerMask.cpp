/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks.
 * Lookups, masks and renames all go through Names(), which starts from the built-in defaults on
 * first use.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>

namespace bm {

namespace {
std::array<std::string, LayerMask::Count> Defaults() {
    std::array<std::string, LayerMask::Count> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, LayerMask::Count>& Names() {
    static std::array<std::string, LayerMask::Count> names = Defaults();
    return names;
}
} // namespace

Status LayerMask::Parse(std::string_view text, const std::string& file) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_object())
        return Status::Error(file + ": expected { \"layers\": { \"<index>\": \"<name>\" } }");
    // Starts from the defaults, not the current table, so names from an earlier parse do not
    // linger. Working on a copy means a bad entry returns before the live table is touched.
    std::array<std::string, Count> names = Defaults();
    for (const auto& [key, value] : j["layers"].items()) {
        char* end = nullptr;
        long index = std::strtol(key.c_str(), &end, 10);
        // strtol must consume the whole key, so "8x" fails. An empty key would otherwise pass as
        // index 0.
        if (key.empty() || *end != '\0' || index < 0 || index >= Count || !value.is_string())
            return Status::Error(file + ": bad layer entry \"" + key + "\"");
        names[static_cast<size_t>(index)] = value.get<std::string>();
    }
    Names() = names;
    return Status::Ok();
}

void LayerMask::ResetToDefaults() { Names() = Defaults(); }

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? Names()[static_cast<size_t>(layer)] : none;
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold "", so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    // Unsigned, so that layer 31 can be shifted into the top bit. "Water" and "UI" (4 and 5) give
    // 16 + 32 = 48.
    unsigned mask = 0;
    for (const std::string& n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) Log::Warning("LayerMask: no layer named \"{}\"", n);
        else mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Names()[static_cast<size_t>(layer)] = std::move(name);
}

} // namespace bm
