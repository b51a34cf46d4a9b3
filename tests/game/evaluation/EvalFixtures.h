/*
 * Supplies test images and a temporary folder to the evaluation tests. The image helpers all end
 * in Paint, which asks a callback for the colour of each pixel; the others only supply that
 * callback, from palette indices or from one fixed colour.
 */
#pragma once
// Small canvases and a 25-colour palette (white first) for the evaluation tests.

#include "engine/core/Color.h"
#include "game/evaluation/ImageSample.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bm::evaltest {

// The position in this list is the colour index that PaintIndices looks up, so reordering it
// changes the images built from indices.
inline const std::vector<Color>& Palette() {
    static const std::vector<Color> palette = {
        {1, 1, 1},        {0, 0, 0},        {0.5f, 0.5f, 0.5f},   {0.75f, 0.75f, 0.75f}, {0.4f, 0.26f, 0.13f},
        {0.6f, 0.4f, 0.2f}, {0.8f, 0.6f, 0.4f}, {0.5f, 0, 0},       {1, 0, 0},            {1, 0.6f, 0.7f},
        {1, 0.5f, 0},     {0.7f, 0.6f, 0},  {1, 1, 0},            {0, 0.4f, 0},          {0, 0.8f, 0},
        {0.6f, 1, 0.6f},  {0, 0, 0.5f},     {0, 0, 1},            {0.5f, 0.7f, 1},       {0.3f, 0, 0.4f},
        {0.5f, 0, 0.7f},  {0.8f, 0.6f, 1},  {0.5f, 0, 0.5f},      {1, 0, 1},             {1, 0.6f, 1},
    };
    return palette;
}

inline ImageSample Paint(int width, int height, const std::function<Color(int x, int y)>& colorAt) {
    ImageSample s;
    s.width = width;
    s.colors.reserve(static_cast<size_t>(width) * height);
    // Rows run in the outer loop, so pixel (x, y) lands at y * width + x.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.colors.push_back(colorAt(x, y));
    return s;
}

// indexAt must return 0 to 24, as the lookup is not range-checked.
inline ImageSample PaintIndices(int width, int height, const std::function<int(int x, int y)>& indexAt) {
    return Paint(width, height, [&](int x, int y) { return Palette()[static_cast<size_t>(indexAt(x, y))]; });
}

inline ImageSample Flat(int width, int height, Color c) {
    return Paint(width, height, [c](int, int) { return c; });
}

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "bm-eval-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder when it is destroyed, while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace bm::evaltest
