#pragma once
// Layers: the 32 named object layers (GameObject::layer) and masks over them.
// Engine layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
// The game names the others in assets/layers.json: { "8": "Walkable", "9": "Interactable" }.

#include <initializer_list>
#include <string>
#include <string_view>

namespace bm {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycast = 2;
    // Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names are logged and add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer at run time (tests, tools); false for an index out of range.
    static bool Define(int layer, std::string_view name);
};

} // namespace bm
