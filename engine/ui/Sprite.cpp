/*
 * Builds sprites from textures or image resources and reads and writes them in JSON as resource
 * paths. Open shares sprites that are still alive through a cache, and otherwise reads, decodes
 * and uploads pixels into a new texture object. Load and the field codec both rest on Open and
 * differ in how they report failure.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"

#include <map>

namespace bm {

namespace {
// Weak pointers let a sprite be freed with its last user. The expired entry stays until the next
// successful Open of that path replaces it.
std::map<std::string, std::weak_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    return cache;
}
} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The size is read here because texture is moved from further down.
    s->textureSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->rect = {0, 0, s->textureSize.x, s->textureSize.y};
    s->texture = std::move(texture);
    return s;
}

Result<std::shared_ptr<Sprite>> Sprite::Open(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end())
        if (auto s = it->second.lock()) return s;
    std::string file = Resources::FilePath(resourcePath);
    if (file.empty()) return Status::Error("no image resource \"" + resourcePath + "\"");
    auto bytes = ReadBinaryFile(file);
    if (!bytes) return Status::Error("image \"" + resourcePath + "\": " + bytes.message());
    auto image = ImageCodec::Decode(*bytes);
    if (!image) return Status::Error("image \"" + resourcePath + "\": " + file + ": " + image.message());
    // CPU pixels only: the GPU copy is made when the sprite is first drawn.
    auto texture = std::make_shared<Texture2D>(image->width, image->height);
    texture->SetPixels32(image->pixels);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    // The resource path becomes the sprite's name, which the codec's Write stores so that Read can
    // open the same image again.
    auto sprite = Create(std::move(texture), resourcePath);
    // Only successes are cached, so a path that failed is tried again on the next call.
    cache[resourcePath] = sprite;
    return sprite;
}

// For callers that can go on without an image: a failure is logged and becomes null.
std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath) {
    auto sprite = Open(resourcePath);
    if (!sprite) {
        Log::Error("Sprite: {}", sprite.message());
        return nullptr;
    }
    return *sprite;
}

void FieldCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& j, std::shared_ptr<Sprite>& v, ReadContext&) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected an image resource path or null");
    auto sprite = Sprite::Open(j.get<std::string>());
    // Throws before v is assigned, so a failed read leaves the previous sprite in place.
    if (!sprite) throw FieldError(sprite.message());
    v = *sprite;
}

nlohmann::json FieldCodec<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& v, WriteContext&) {
    if (!v) return nullptr;
    return v->name;
}

} // namespace bm
