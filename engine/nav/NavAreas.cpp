/*
 * Keeps one table of area names and walkable flags for the whole program, where an area's index is
 * its place in the table and an empty name marks a free slot.
 */
#include "engine/nav/NavAreas.h"

#include <array>

namespace bm {

namespace {
struct AreaTable {
    std::array<std::string, NavAreas::MaxAreas> names{};
    std::array<bool, NavAreas::MaxAreas> walkable{};
    AreaTable() {
        names[NavAreas::Walkable] = "Walkable";
        walkable[NavAreas::Walkable] = true;
        names[NavAreas::NotWalkable] = "Not Walkable";
        names[NavAreas::Jump] = "Jump";
        walkable[NavAreas::Jump] = true;
    }
};

AreaTable& Table() {
    static AreaTable table;
    return table;
}
} // namespace

int NavAreas::GetAreaFromName(std::string_view name) {
    auto& t = Table();
    for (int i = 0; i < MaxAreas; ++i)
        if (!t.names[i].empty() && t.names[i] == name) return i;
    return -1;
}

// Takes the lowest free slot, so the first new area gets index 3. A name that exists returns its
// index, and the walkable argument is then ignored.
int NavAreas::Define(std::string_view name, bool walkable) {
    if (name.empty()) return -1;
    if (int existing = GetAreaFromName(name); existing >= 0) return existing;
    auto& t = Table();
    for (int i = 0; i < MaxAreas; ++i)
        if (t.names[i].empty()) {
            t.names[i] = std::string(name);
            t.walkable[i] = walkable;
            return i;
        }
    return -1;
}

std::string NavAreas::GetAreaName(int area) {
    if (area < 0 || area >= MaxAreas) return {};
    return Table().names[area];
}

bool NavAreas::IsWalkable(int area) {
    return area >= 0 && area < MaxAreas && !Table().names[area].empty() && Table().walkable[area];
}

// Shifts 1 by the index, so "Jump", index 2, gives 4.
int NavAreas::MaskOf(std::string_view name) {
    int area = GetAreaFromName(name);
    return area < 0 ? 0 : static_cast<int>(1u << area);
}

} // namespace bm
