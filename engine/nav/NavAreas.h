#pragma once
// NavAreas: the named areas of navigation meshes. An area is an index in [0, 16); masks
// select areas by bit (1 << index). "Walkable", "Not Walkable" and "Jump" exist from the
// start; more can be defined by name. Triangles of an area that is not walkable block.

#include <string>
#include <string_view>

namespace bm {

class NavAreas {
public:
    static constexpr int MaxAreas = 16;
    static constexpr int AllAreas = -1;
    static constexpr int Walkable = 0;
    static constexpr int NotWalkable = 1;
    static constexpr int Jump = 2;

    // Index of a named area, or -1 if there is none.
    static int GetAreaFromName(std::string_view name);
    // Defines an area (or returns the existing one); -1 when all 16 are taken.
    static int Define(std::string_view name, bool walkable = true);
    // Name of an area index; empty if undefined.
    static std::string GetAreaName(int area);
    static bool IsWalkable(int area);
    // Mask of one named area, 0 if unknown.
    static int MaskOf(std::string_view name);
};

} // namespace bm
