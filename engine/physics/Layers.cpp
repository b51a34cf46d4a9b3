/*
 * Looks up layer names in one shared table, filled on first use and again when the assets path
 * changes. The engine's names go in first, then entries from layers.json replace or add to them.
 * Define writes to the same table, so its names last until the next refill.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"

#include <nlohmann/json.hpp>

#include <array>

namespace bm {
namespace {

struct LayerTable {
    std::string loadedFrom; // the assets folder the names were read for
    std::array<std::string, Layers::Count> names{};
};

LayerTable& Table() {
    static LayerTable t;
    const std::string& assets = Paths::AssetsPath();
    if (t.loadedFrom == assets) return t;
    // Set before the file is read, so a missing or malformed file is not tried again on each
    // lookup.
    t.loadedFrom = assets;
    t.names = {};
    t.names[0] = "Default";
    t.names[1] = "TransparentFX";
    t.names[2] = "Ignore Raycast";
    t.names[4] = "Water";
    t.names[5] = "UI";
    std::string file = Paths::Join(assets, "layers.json");
    if (!FileExists(file)) return t;
    auto text = ReadTextFile(file);
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        Log::Error("{}: expected an object of layer index to name", file);
        return t;
    }
    for (auto& [key, value] : doc.items()) {
        char* end = nullptr;
        long index = std::strtol(key.c_str(), &end, 10);
        // "8" is accepted and "8x" is not, because strtol stops at the x. The empty key needs its
        // own test: it would otherwise parse as index 0.
        if (key.empty() || *end != '\0' || index < 0 || index >= Layers::Count || !value.is_string()) {
            Log::Error("{}: \"{}\" is not a layer index in [0, 32) with a name", file, key);
            continue;
        }
        t.names[index] = value.get<std::string>();
    }
    return t;
}

} // namespace

// Unnamed slots are skipped, so an empty name gives -1. If two layers share a name, the lower
// index wins.
int Layers::NameToLayer(std::string_view name) {
    const auto& t = Table();
    for (int i = 0; i < Count; ++i)
        if (!t.names[i].empty() && t.names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return Table().names[layer];
}

// With the engine's names, {"Default", "Water"} gives 1 | 16 = 17. The shift is unsigned so that
// layer 31 fits.
int Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned int mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) Log::Warning("Layers: no layer named \"{}\"", n);
        else mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= Count) return false;
    Table().names[layer] = std::string(name);
    return true;
}

} // namespace bm
