/*
 * Turns asset references in JSON into shared materials, textures, meshes and render targets, and
 * writes such references back as JSON. The codecs at the end try null first, then {"instance": N},
 * then the form that belongs to their type; paths go through OpenMaterial and OpenTexture, which
 * look in a cache before they touch the disk. The caches and the table of live assets sit in one
 * AssetState: the caches own their assets, while the table holds weak references and keeps nothing
 * alive. Failures travel up as Status text until a codec throws them as FieldError or a Load call
 * logs them.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <typeindex>

namespace bm {

namespace {

// A remembered asset without its static type. The type is kept beside it because a void pointer
// may be cast back only to the type it was made from.
struct Live {
    std::weak_ptr<void> asset;
    // std::type_index has no default constructor, and operator[] on the live map needs Live to
    // have one, hence the initial value.
    std::type_index type = typeid(void);
};

struct AssetState {
    std::string dir;
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::map<std::string, std::shared_ptr<Texture2D>> textures;
    // Keyed by raw address. This works because the two caches above own the assets listed here, so
    // an address cannot be freed and reused while its entry stands.
    std::map<const void*, std::string> paths;
    std::map<uint64_t, Live> live;
    // The reverse of live. An entry can outlast its asset, so RememberRaw checks the weak
    // reference before it reuses the number.
    std::map<const void*, uint64_t> liveIds;
    // ClearCache leaves this alone, so a number written before a clear cannot come to name a
    // different asset.
    uint64_t nextLive = 1;
};
AssetState& A() {
    static AssetState a;
    return a;
}

// Folder("textures") is "assets/textures/" while no folder has been set.
std::string Folder(const char* sub) { return (A().dir.empty() ? std::string("assets") : A().dir) + "/" + sub + "/"; }

} // namespace

void RenderAssets::SetAssetsDir(std::string dir) { A().dir = std::move(dir); }
const std::string& RenderAssets::AssetsDir() { return A().dir; }

// Builds a new material on each call and caches nothing itself; OpenMaterial adds the caching for
// files. `where` is put in front of each error, and the first bad property discards the
// half-filled material.
Result<std::shared_ptr<Material>> RenderAssets::MaterialFromJson(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string())
        return Status::Error(where + ": a material needs \"shader\": \"<name>\"");
    std::string shaderName = j["shader"].get<std::string>();
    auto shader = Shader::Find(shaderName);
    if (!shader) return Status::Error(where + ": shader \"" + shaderName + "\" is not available");
    auto m = std::make_shared<Material>(shader);
    if (!j.contains("properties")) return m;
    if (!j["properties"].is_object()) return Status::Error(where + ": \"properties\" must be an object");
    for (const auto& [name, value] : j["properties"].items()) {
        if (value.is_number()) {
            m->SetFloat(name, value.get<float>());
        } else if (value.is_array() && value.size() >= 2 && value.size() <= 4) {
            // Missing components become 0, except w, which becomes 1 so that a three-number colour
            // is opaque: [0.5, 0.25] gives (0.5, 0.25, 0, 1).
            glm::vec4 v(0.0f, 0.0f, 0.0f, value.size() == 4 ? 0.0f : 1.0f);
            for (size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_number()) return Status::Error(where + ": property \"" + name + "\" has a non-number");
                v[static_cast<int>(i)] = value[i].get<float>();
            }
            m->SetVector(name, v);
        } else if (value.is_string()) {
            // OpenTexture rather than LoadTexture, so that the reason ends up in this material's
            // error instead of the log.
            auto tex = OpenTexture(value.get<std::string>());
            if (!tex) return Status::Error(where + ": property \"" + name + "\": " + tex.message());
            m->SetTexture(name, *tex);
        } else {
            return Status::Error(where + ": property \"" + name + "\" must be a number, 2 to 4 numbers or a texture path");
        }
    }
    return m;
}

Result<std::shared_ptr<Material>> RenderAssets::OpenMaterial(const std::string& path) {
    AssetState& a = A();
    // The lookup may come before the path check because a path enters the cache only after passing
    // that check and loading fully.
    if (auto it = a.materials.find(path); it != a.materials.end()) return it->second;
    if (!Paths::IsSafeRelative(path)) return Status::Error("material \"" + path + "\": not a valid asset path");
    std::string file = Folder("materials") + path + ".json";
    Result<std::string> text = ReadTextFile(file);
    if (!text) return Status::Error("material \"" + path + "\": " + text.message());
    auto j = ParseJsonText(*text);
    if (!j) return Status::Error("material \"" + path + "\": " + file + ": " + j.message());
    Result<std::shared_ptr<Material>> m = MaterialFromJson(*j, file);
    if (!m) return Status::Error("material \"" + path + "\": " + m.message());
    // Reached only on success, so a failed load is tried again from disk at the next call.
    a.materials[path] = *m;
    a.paths[m->get()] = path;
    return m;
}

std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& path) {
    auto m = OpenMaterial(path);
    if (!m) {
        Log::Error("{}", m.message());
        return nullptr;
    }
    return *m;
}

Result<std::shared_ptr<Texture2D>> RenderAssets::OpenTexture(const std::string& path) {
    AssetState& a = A();
    if (auto it = a.textures.find(path); it != a.textures.end()) return it->second;
    if (!Paths::IsSafeRelative(path)) return Status::Error("texture \"" + path + "\": not a valid asset path");
    // The first extension with an existing file decides. If both Wood.png and Wood.jpg exist, the
    // .png is used, and if it cannot be decoded the result is an error, not a try at the .jpg.
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        std::string file = Folder("textures") + path + ext;
        if (!FileExists(file)) continue;
        Result<std::vector<uint8_t>> bytes = ReadBinaryFile(file);
        // The 1 x 1 size is a placeholder until LoadImage has the decoded image.
        auto tex = std::make_shared<Texture2D>(1, 1);
        Status s = bytes ? tex->LoadImage(*bytes) : bytes.status();
        if (!s) return Status::Error("texture \"" + path + "\": " + file + ": " + s.message());
        a.textures[path] = tex;
        a.paths[tex.get()] = path;
        return tex;
    }
    return Status::Error("texture \"" + path + "\": no .png or .jpg file under " + Folder("textures"));
}

std::shared_ptr<Texture2D> RenderAssets::LoadTexture(const std::string& path) {
    auto t = OpenTexture(path);
    if (!t) {
        Log::Error("{}", t.message());
        return nullptr;
    }
    return *t;
}

std::string RenderAssets::PathOf(const void* asset) {
    auto it = A().paths.find(asset);
    return it == A().paths.end() ? std::string() : it->second;
}

// Gives an asset the same number again while it lives and is remembered under the same type;
// otherwise it sweeps out expired entries and issues a new number.
uint64_t RenderAssets::RememberRaw(const std::shared_ptr<void>& asset, const std::type_info& type) {
    AssetState& a = A();
    if (auto it = a.liveIds.find(asset.get()); it != a.liveIds.end()) {
        Live& l = a.live[it->second];
        // An address alone proves nothing: the old asset may be gone and a new one may sit in its
        // place, or the same object may be remembered as another type.
        if (!l.asset.expired() && l.type == std::type_index(type)) return it->second;
    }
    // Drops dead assets from both maps together, so that liveIds does not keep a number that live
    // no longer has.
    std::erase_if(a.live, [&](const auto& kv) {
        if (!kv.second.asset.expired()) return false;
        std::erase_if(a.liveIds, [&](const auto& idKv) { return idKv.second == kv.first; });
        return true;
    });
    uint64_t id = a.nextLive++;
    a.live[id] = {asset, type};
    a.liveIds[asset.get()] = id;
    return id;
}

// An unknown number, a different type and an expired asset all give null. Texture and Texture2D
// count as different types here, even for one object.
std::shared_ptr<void> RenderAssets::RecallRaw(uint64_t id, const std::type_info& type) {
    auto it = A().live.find(id);
    if (it == A().live.end() || it->second.type != std::type_index(type)) return nullptr;
    return it->second.asset.lock();
}

// Assets that others still hold survive, but lose their path and number: PathOf then gives "" and
// the next Open reads the file into a second object.
void RenderAssets::ClearCache() {
    AssetState& a = A();
    a.materials.clear();
    a.textures.clear();
    a.paths.clear();
    a.live.clear();
    a.liveIds.clear();
}

// --- field codecs -----------------------------------------------------------------------------

namespace {

// False means that j is not in instance form and the caller should try its other forms. Once the
// key is present, a bad or stale number throws instead of falling through.
template <typename T> bool ReadInstance(const nlohmann::json& j, std::shared_ptr<T>& v) {
    if (!j.is_object() || !j.contains("instance")) return false;
    if (!j["instance"].is_number_unsigned()) throw FieldError("\"instance\" must be a number");
    v = RenderAssets::Recall<T>(j["instance"].get<uint64_t>());
    if (!v) throw FieldError("the referenced asset no longer exists");
    return true;
}

// The path is preferred because it still means something after a restart; a number is good only
// while this process holds the asset.
template <typename T> nlohmann::json WriteByPathOrInstance(const std::shared_ptr<T>& v) {
    if (!v) return nullptr;
    std::string path = RenderAssets::PathOf(v.get());
    if (!path.empty()) return path;
    return {{"instance", RenderAssets::Remember(v)}};
}

std::shared_ptr<Texture2D> ReadTexturePath(const nlohmann::json& j) {
    if (!j.is_string()) throw FieldError("expected a texture path, {\"instance\": N} or null");
    auto t = RenderAssets::OpenTexture(j.get<std::string>());
    if (!t) throw FieldError(t.message());
    return *t;
}

} // namespace

void FieldCodec<std::shared_ptr<Mesh>>::Read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, ReadContext&) {
    v.reset();
    if (j.is_null() || ReadInstance(j, v)) return;
    PrimitiveType type;
    if (!j.is_string() || !Mesh::PrimitiveFromName(j.get<std::string>(), type))
        throw FieldError("expected a primitive (Cube, Plane, Quad, Cylinder, Capsule, Sphere), {\"instance\": N} or null");
    v = Mesh::GetPrimitive(type);
}

nlohmann::json FieldCodec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& v, WriteContext&) {
    if (!v) return nullptr;
    PrimitiveType type;
    // The name alone is not enough: a mesh made in code may also be called "Cube", so it must be
    // the shared primitive itself to be written by name.
    if (Mesh::PrimitiveFromName(v->name, type) && Mesh::GetPrimitive(type) == v) return v->name;
    return {{"instance", RenderAssets::Remember(v)}};
}

void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& j, std::shared_ptr<Material>& v, ReadContext& ctx) {
    v.reset();
    if (j.is_null() || ReadInstance(j, v)) return;
    if (j.is_string()) {
        auto m = RenderAssets::OpenMaterial(j.get<std::string>());
        if (!m) throw FieldError(m.message());
        v = *m;
        return;
    }
    // The inline form makes a separate material for each field that is read. Having no path, it is
    // later written as an instance.
    Result<std::shared_ptr<Material>> m = RenderAssets::MaterialFromJson(j, ctx.objectPath);
    if (!m) throw FieldError(m.message());
    v = *m;
}

nlohmann::json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v, WriteContext&) {
    return WriteByPathOrInstance(v);
}

void FieldCodec<std::shared_ptr<Texture2D>>::Read(const nlohmann::json& j, std::shared_ptr<Texture2D>& v, ReadContext&) {
    v.reset();
    if (j.is_null() || ReadInstance(j, v)) return;
    v = ReadTexturePath(j);
}

nlohmann::json FieldCodec<std::shared_ptr<Texture2D>>::Write(const std::shared_ptr<Texture2D>& v, WriteContext&) {
    return WriteByPathOrInstance(v);
}

void FieldCodec<std::shared_ptr<Texture>>::Read(const nlohmann::json& j, std::shared_ptr<Texture>& v, ReadContext&) {
    v.reset();
    if (j.is_null() || ReadInstance(j, v)) return;
    v = ReadTexturePath(j);
}

nlohmann::json FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& v, WriteContext&) {
    return WriteByPathOrInstance(v);
}

void FieldCodec<std::shared_ptr<RenderTexture>>::Read(const nlohmann::json& j, std::shared_ptr<RenderTexture>& v, ReadContext&) {
    v.reset();
    if (j.is_null() || ReadInstance(j, v)) return;
    // Reads an optional whole number within lo..hi, or gives the fallback if the key is absent.
    auto dim = [&](const char* key, int lo, int hi, int fallback) {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number_integer() || j[key].get<int>() < lo || j[key].get<int>() > hi)
            throw FieldError(std::string("\"") + key + "\" must be a whole number in " + std::to_string(lo) + ".." + std::to_string(hi));
        return j[key].get<int>();
    };
    if (!j.is_object() || !j.contains("width") || !j.contains("height"))
        throw FieldError("expected {\"width\": W, \"height\": H, \"depth\": 0|16|24}, {\"instance\": N} or null");
    // Any depth from 0 to 24 is accepted here and rounded by the constructor: 8 becomes 16 and 20
    // becomes 24.
    v = std::make_shared<RenderTexture>(dim("width", 1, 8192, 1), dim("height", 1, 8192, 1), dim("depth", 0, 24, 0));
}

nlohmann::json FieldCodec<std::shared_ptr<RenderTexture>>::Write(const std::shared_ptr<RenderTexture>& v, WriteContext&) {
    if (!v) return nullptr;
    return {{"instance", RenderAssets::Remember(v)}};
}

} // namespace bm
