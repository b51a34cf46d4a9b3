#pragma once
// ArtPool: the painting-of-the-week pool file ("art.json" on the endpoint, "info.json" in the
// local folder) and the checks that downloaded data passes before it is used. Everything from
// the web is outside input:
//   - an entry's uri must be a plain file name ^[A-Za-z0-9_-]{1,64}\.(png|jpg)$, its width and
//     height 1 to 4096 and its name a string; other entries are skipped with a warning;
//   - a pool that is not a JSON object with an integer version fails whole;
//   - an image must decode as the format its uri names, at the size its entry states;
//   - only https addresses are asked for, and http on 127.0.0.1 (a loopback server in tests);
//     only an https link is opened.
// Installing a download writes it into a fresh temporary folder beside the cache and swaps the
// two folders in one rename, so the cache is either the old one whole or the new one whole.

#include "engine/core/Status.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

struct JsonImage {
    std::string name; // the artist's name shown under the painting
    std::string uri;  // the image's file name, on the endpoint and in the local folder
    int32_t width = 0, height = 0;
    bool isPortrait = true;
};

struct JsonImagePool {
    int32_t version = 0;
    std::string link; // the pool's web page
    std::vector<JsonImage> paintings;
};

class ArtPool {
public:
    static constexpr int MaxSide = 4096;
    static constexpr size_t MaxResponseBytes = size_t{16} << 20;
    static constexpr const char* PoolFile = "info.json";

    // Parses a pool; entries that fail the checks are left out with a warning each.
    static Result<JsonImagePool> Parse(std::string_view text);
    // The pool as JSON text (the cached form; Parse reads it back).
    static std::string Write(const JsonImagePool& pool);

    static bool IsSafeUri(std::string_view uri);
    // https://..., or http://127.0.0.1 followed by nothing, a port or a path.
    static bool IsAllowedAddress(std::string_view url);
    static bool IsOpenableLink(std::string_view link);

    // The image decodes as the format its uri names, at exactly width x height.
    static Status CheckImage(std::span<const uint8_t> bytes, const JsonImage& entry);

    // The local folder: persistent-data folder + "/art/".
    static std::string Folder();
    // The cached pool in `folder`, or an error (none, or one that does not parse).
    static Result<JsonImagePool> ReadCached(const std::string& folder);
    // Makes `folder` hold exactly `pool` (as info.json) and `images` (one per entry, in order,
    // each already checked). On failure the old folder is left as it was.
    static Status Install(const std::string& folder, const JsonImagePool& pool, const std::vector<std::vector<uint8_t>>& images);
};

} // namespace bm
