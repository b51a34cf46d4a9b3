#pragma once
// Scene-file forms of the render asset references that components hold:
//
//   std::shared_ptr<Mesh>           "Cube" (a primitive, see Mesh.h) or null
//   std::shared_ptr<Material>       "Materials/Red" (assets/materials/Materials/Red.json, shared)
//                                   or an inline { "shader": "Standard", "properties": { ... } }
//   std::shared_ptr<Texture2D>,     "Textures/Wood" (assets/textures/Textures/Wood.png or .jpg, shared)
//   std::shared_ptr<Texture>
//   std::shared_ptr<RenderTexture>  { "width": 256, "height": 256, "depth": 24 } (a new target)
//
// Assets made in code have no file; when a live object is cloned they are written as
// { "instance": N } and the clone shares the same asset. See RenderAssets.

#include "engine/core/FieldCodec.h"

#include <memory>

namespace bm {

class Mesh;
class Material;
class Texture;
class Texture2D;
class RenderTexture;

#define BM_RENDER_ASSET_CODEC(T)                                                             \
    template <> struct FieldCodec<std::shared_ptr<T>> {                                      \
        static void Read(const nlohmann::json& j, std::shared_ptr<T>& v, ReadContext& ctx); \
        static nlohmann::json Write(const std::shared_ptr<T>& v, WriteContext& ctx);        \
    };
BM_RENDER_ASSET_CODEC(Mesh)
BM_RENDER_ASSET_CODEC(Material)
BM_RENDER_ASSET_CODEC(Texture)
BM_RENDER_ASSET_CODEC(Texture2D)
BM_RENDER_ASSET_CODEC(RenderTexture)
#undef BM_RENDER_ASSET_CODEC

} // namespace bm
