#pragma once
// ColorIndex: the fixed order of the 25 colours every colour table of the evaluation uses.
// Index 0 is the canvas's white ground, 1 to 24 the easel palette in the order of its buttons.

#include <cstdint>

namespace bm {

struct ColorIndex {
    static constexpr int32_t White = 0;
    static constexpr int32_t Black = 1;
    static constexpr int32_t Gray = 2;
    static constexpr int32_t LightGray = 3;
    static constexpr int32_t DarkBrown = 4;
    static constexpr int32_t Brown = 5;
    static constexpr int32_t LightBrown = 6;
    static constexpr int32_t DarkRed = 7;
    static constexpr int32_t Red = 8;
    static constexpr int32_t Pink = 9;
    static constexpr int32_t Orange = 10;
    static constexpr int32_t DarkYellow = 11;
    static constexpr int32_t Yellow = 12;
    static constexpr int32_t DarkGreen = 13;
    static constexpr int32_t Green = 14;
    static constexpr int32_t LightGreen = 15;
    static constexpr int32_t DarkBlue = 16;
    static constexpr int32_t Blue = 17;
    static constexpr int32_t LightBlue = 18;
    static constexpr int32_t DarkPurple = 19;
    static constexpr int32_t Purple = 20;
    static constexpr int32_t LightPurple = 21;
    static constexpr int32_t DarkMagenta = 22;
    static constexpr int32_t Magenta = 23;
    static constexpr int32_t LightMagenta = 24;
    static constexpr int32_t Count = 25;
    // The first colour that is not neutral (white, black and the greys come first).
    static constexpr int32_t FirstHue = DarkBrown;
};

} // namespace bm
