/*
 * Validates, reads and stores the painting pool and its image files. Parse is the gate for both
 * downloaded and cached text: it drops entries with unusable names or sizes, so the later steps
 * can build paths from `uri`. CheckImage compares one image's bytes with its entry, and Install
 * writes images and pool description to a staging folder before moving the whole into place. A
 * caller checks each image before Install, which does not look at the contents itself.
 */
#include "game/scenes/ArtPool.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/render/ImageCodec.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include <fcntl.h>

namespace bm {
namespace fs = std::filesystem;

namespace {

bool EndsWith(std::string_view s, std::string_view end) { return s.size() >= end.size() && s.substr(s.size() - end.size()) == end; }

// An integer field within [lo, hi], or none.
bool ReadInt(const nlohmann::json& j, const char* key, int64_t lo, int64_t hi, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    // Compared as 64 bits before narrowing, so 3000000000 is refused instead of wrapping. A value
    // written 5.0 has already failed the integer test.
    if (v < lo || v > hi) return false;
    out = static_cast<int32_t>(v);
    return true;
}

Status WriteBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing first makes a failed buffered write show up in the stream state; a failed open is
    // caught by the same test.
    out.flush();
    if (!out) return Status::Error("cannot write " + path.string());
    return Status::Ok();
}

} // namespace

bool ArtPool::IsSafeUri(std::string_view uri) {
    const size_t dot = uri.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot > 64) return false;
    const std::string_view ext = uri.substr(dot + 1);
    if (ext != "png" && ext != "jpg") return false;
    // Dot and slash are not in this set, so "a.b.png" and "../a.png" both fail.
    for (char c : uri.substr(0, dot))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

bool ArtPool::IsAllowedAddress(std::string_view url) {
    // The cast matters where char is signed: bytes from 0x80 up would turn negative and be refused
    // as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    constexpr std::string_view https = "https://", loopback = "http://127.0.0.1";
    if (url.starts_with(https)) return url.size() > https.size();
    if (!url.starts_with(loopback)) return false;
    const std::string_view rest = url.substr(loopback.size());
    // What follows the host must be nothing, a port or a path; otherwise a longer host name that
    // only begins with the same digits would pass.
    return rest.empty() || rest.front() == ':' || rest.front() == '/';
}

// Narrower than IsAllowedAddress: a loopback address may be fetched from but not opened as a link.
bool ArtPool::IsOpenableLink(std::string_view link) { return link.starts_with("https://") && IsAllowedAddress(link); }

Result<JsonImagePool> ArtPool::Parse(std::string_view text) {
    auto parsed = ParseJsonText(std::string(text));
    if (!parsed) return Status::Error("the pool is not JSON: " + parsed.message());
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) return Status::Error("the pool is not a JSON object");
    JsonImagePool pool;
    if (!ReadInt(j, "version", INT32_MIN, INT32_MAX, pool.version)) return Status::Error("the pool has no integer \"version\"");
    if (auto it = j.find("link"); it != j.end() && it->is_string()) pool.link = it->get<std::string>();
    auto list = j.find("paintings");
    if (list == j.end() || !list->is_array()) return pool;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        JsonImage image;
        auto str = [&](const char* key, std::string& out) {
            auto it = e.is_object() ? e.find(key) : e.end();
            if (it == e.end() || !it->is_string()) return false;
            out = it->get<std::string>();
            return true;
        };
        // The name is tested first so that later warnings can print it. A bad entry is skipped and
        // the rest of the list still counts.
        if (!e.is_object() || !str("uri", image.uri) || !IsSafeUri(image.uri)) {
            Log::Warning("Painting of the week: entry {} has no plain .png or .jpg file name; skipped", i);
            continue;
        }
        if (!ReadInt(e, "width", 1, MaxSide, image.width) || !ReadInt(e, "height", 1, MaxSide, image.height)) {
            Log::Warning("Painting of the week: {} has no width and height from 1 to {}; skipped", image.uri, MaxSide);
            continue;
        }
        str("name", image.name);
        if (auto it = e.find("isPortrait"); it != e.end() && it->is_boolean()) image.isPortrait = it->get<bool>();
        pool.paintings.push_back(std::move(image));
    }
    return pool;
}

std::string ArtPool::Write(const JsonImagePool& pool) {
    nlohmann::json list = nlohmann::json::array();
    for (const JsonImage& p : pool.paintings)
        list.push_back({{"name", p.name}, {"uri", p.uri}, {"width", p.width}, {"height", p.height}, {"isPortrait", p.isPortrait}});
    // The keys match those Parse reads, so ReadCached can read back the pool that Install wrote.
    return nlohmann::json{{"version", pool.version}, {"link", pool.link}, {"paintings", std::move(list)}}.dump(1);
}

Status ArtPool::CheckImage(std::span<const uint8_t> bytes, const JsonImage& entry) {
    const bool jpg = EndsWith(entry.uri, ".jpg");
    // The signature must fit the file extension, so a PNG stored under a .jpg name fails even
    // though it might decode.
    if (jpg ? !ImageCodec::IsJPEG(bytes) : !ImageCodec::IsPNG(bytes))
        return Status::Error(entry.uri + " is not a " + (jpg ? "JPEG" : "PNG") + " image");
    auto decoded = ImageCodec::Decode(bytes);
    if (!decoded) return Status::Error(entry.uri + " does not decode: " + decoded.message());
    if (decoded->width != entry.width || decoded->height != entry.height)
        return Status::Error(fmt::format("{} is {}x{}, not the stated {}x{}", entry.uri, decoded->width, decoded->height, entry.width,
                                         entry.height));
    return Status::Ok();
}

std::string ArtPool::Folder() { return Paths::Join(Paths::PersistentDataPath(), "art"); }

Result<JsonImagePool> ArtPool::ReadCached(const std::string& folder) {
    auto text = ReadTextFile(Paths::Join(folder, PoolFile), MaxResponseBytes);
    if (!text) return text.status();
    return Parse(*text);
}

Status ArtPool::Install(const std::string& folder, const JsonImagePool& pool, const std::vector<std::vector<uint8_t>>& images) {
    if (images.size() != pool.paintings.size()) return Status::Error("one image per painting is needed");
    const fs::path target(folder);
    std::error_code ec;
    // The result is not tested here: if the parent is still missing, creating the staging folder
    // inside it fails in turn and is reported.
    fs::create_directories(target.parent_path(), ec);
    // Staging sits beside the target because a rename cannot cross file systems.
    const fs::path staging = target.parent_path() / fmt::format("{}.new-{:08x}", target.filename().string(), std::random_device{}());
    auto cleanup = [&] { fs::remove_all(staging, ec); };
    // create_directory also returns false for a folder that already exists, so leftovers under the
    // same name are never mixed in.
    if (!fs::create_directory(staging, ec)) return Status::Error("cannot create " + staging.string() + ": " + ec.message());
    for (size_t i = 0; i < images.size(); ++i)
        if (Status s = WriteBytes(staging / pool.paintings[i].uri, images[i]); !s) {
            cleanup();
            return s;
        }
    const std::string info = Write(pool);
    if (Status s = WriteBytes(staging / PoolFile, std::span(reinterpret_cast<const uint8_t*>(info.data()), info.size())); !s) {
        cleanup();
        return s;
    }
    // One rename: into place when there is no cache yet, else an exchange with the old one.
    if (!fs::exists(target, ec)) {
        fs::rename(staging, target, ec);
        if (ec) {
            cleanup();
            return Status::Error("cannot move the download into " + folder + ": " + ec.message());
        }
        return Status::Ok();
    }
    // The exchange swaps both names in one step, so `target` names a complete folder throughout.
    // Afterwards `staging` names the old cache, which is why the last cleanup removes that.
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
        Status s = Status::Error("cannot swap the download into " + folder + ": " + std::strerror(errno));
        cleanup();
        return s;
    }
    cleanup(); // now the old cache
    return Status::Ok();
}

} // namespace bm
