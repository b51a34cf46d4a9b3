#pragma once
// Point: a pixel position in a sample, x along a row, y the row.

#include <cstdint>

namespace bm {

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr bool operator==(Point a, Point b) = default;
};

} // namespace bm
