#pragma once
// ResourceSingletonAttribute: marks a singleton class whose instance is copied from a
// resource template. A class carries it as a static member:
//   static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "", .order = 10};
// An empty Path means "Singleton/" + the class's name. `order` is informational only.

#include <cstdint>

namespace bm {

struct ResourceSingletonAttribute {
    const char* Path = "";
    uint32_t order = 0;
};

template <typename T>
concept HasResourceSingleton = requires {
    { T::resourceSingleton } -> std::convertible_to<ResourceSingletonAttribute>;
};

} // namespace bm
