#pragma once
// LayerMask: the 32 named layers that game objects belong to (GameObject::layer) and the
// bit masks built from them (bit i set = layer i included), used by cameras' culling masks
// and by queries.
//
// Names come from assets/layers.json: { "layers": { "8": "Cardboard", "9": "Walls" } }.
// Without a file (or for slots it leaves out) the built-in names hold: 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI". Main thread only.

#include "engine/core/Status.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace bm {

class LayerMask {
public:
    static constexpr int Count = 32;
    static constexpr int Everything = -1;

    // Takes names from the text of a layers file (see above; `file` names it in errors) over
    // the built-in ones; on failure nothing changes. LoadLayerNames (engine/data) reads the file.
    [[nodiscard]] static Status Parse(std::string_view text, const std::string& file);
    static void ResetToDefaults();
    // "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // -1 if no layer has that name.
    static int NameToLayer(const std::string& name);
    // Mask of the named layers; unknown names are logged and left out.
    static int GetMask(std::initializer_list<std::string> names);
    static void SetLayerName(int layer, std::string name);
    static bool Contains(int mask, int layer) { return layer >= 0 && layer < Count && (mask >> layer) & 1; }
};

} // namespace bm
