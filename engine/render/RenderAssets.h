#pragma once
// RenderAssets: materials and textures read from files under the assets folder, cached by
// path (every user of "Materials/Red" shares one Material), and the table of live assets
// that lets clones of an object share assets made in code.
//
// Material file (assets/materials/<path>.json):
//   { "shader": "Standard",
//     "properties": { "_Color": [1, 0, 0, 1], "_OutlineWidth": 0.05, "_MainTex": "Textures/Wood" } }
// A property is a number (float), an array of 2 to 4 numbers (vector) or a texture path.
// Paths must stay inside their folder ("..", absolute paths and backslashes are refused).
// Open* give the asset or why it cannot be had, naming the file; Load* log that as an error
// and give null. In scene data an asset that cannot be had fails the load, naming the field
// and the file. Main thread only.

#include "engine/core/Status.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace bm {

class Material;
class Texture2D;

class RenderAssets {
public:
    // The assets folder (the renderer sets it from its configuration).
    static void SetAssetsDir(std::string dir);
    static const std::string& AssetsDir();

    static Result<std::shared_ptr<Material>> OpenMaterial(const std::string& path);
    static std::shared_ptr<Material> LoadMaterial(const std::string& path);
    static Result<std::shared_ptr<Material>> MaterialFromJson(const nlohmann::json& j, const std::string& where);
    static Result<std::shared_ptr<Texture2D>> OpenTexture(const std::string& path);
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
    // The file path an asset was loaded from, or "" for assets made in code.
    static std::string PathOf(const void* asset);

    // Live assets by number, for cloning: Remember gives a number that Recall (with the same
    // T) turns back into the same asset as long as something still holds it; null otherwise.
    template <typename T> static uint64_t Remember(const std::shared_ptr<T>& asset) { return RememberRaw(asset, typeid(T)); }
    template <typename T> static std::shared_ptr<T> Recall(uint64_t id) {
        return std::static_pointer_cast<T>(RecallRaw(id, typeid(T)));
    }

    static void ClearCache();

private:
    static uint64_t RememberRaw(const std::shared_ptr<void>& asset, const std::type_info& type);
    static std::shared_ptr<void> RecallRaw(uint64_t id, const std::type_info& type);
};

} // namespace bm
