/*
 * Holds a colour as floats for arithmetic or as bytes for compact storage, with From and ToColor
 * converting between them.
 */
#pragma once
// Color: RGBA as four floats in 0..1 (linear, no gamma handling), and Color32 as bytes.

#include <cstdint>
#include <string>

namespace bm {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    // Three arguments give an opaque colour, whereas the default constructor gives a fully
    // transparent one.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    friend bool operator==(const Color&, const Color&) = default;
    // The operators include alpha and do not clamp, so results may leave 0..1 until Lerp's caller
    // or Color32::From limits them.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }

    static Color Lerp(const Color& x, const Color& y, float t);
    // Parses "#rrggbb" or "#rrggbbaa"; false on anything else.
    static bool FromHex(const std::string& text, Color& out);
    std::string ToHex() const;
    // "RGBA(1.000, 0.500, 0.000, 1.000)"
    std::string ToString() const;
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
    static Color32 From(const Color& c);
    // Dividing by 255 maps 255 to exactly 1, and From rounds each result back to the same byte.
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace bm
