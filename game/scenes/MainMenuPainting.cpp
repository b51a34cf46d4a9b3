/*
 * Shows one randomly picked painting on the easel, first from the pool cached on disk and again
 * when a download succeeds. Awake records the resting pose and prepares the material copy and the
 * render texture, then starts LoadArt, which calls ChooseFrom up to twice. ChooseFrom sets the
 * texture, link, orientation and pose, and GenerateCanvasTexture composes the result. Update
 * repeats that composition when the render texture has to be created again.
 */
#include "game/scenes/MainMenuPainting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/data/Prefs.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/painting/Painting.h"
#include "game/scenes/ArtDownload.h"

namespace bm {

BM_REGISTER_COMPONENT(MainMenuPainting, Behaviour) {
    t.Field("authorText", &MainMenuPainting::authorText);
    t.Field("artButton", &MainMenuPainting::artButton);
    t.Field("canvasMat", &MainMenuPainting::canvasMat);
    t.Field("canvasTex", &MainMenuPainting::canvasTex);
}

void MainMenuPainting::Awake() {
    mesh.Reset(GetComponent<MeshRenderer>());
    portraitPosition_ = transform()->localPosition;
    portraitRotation_ = transform()->localRotation;
    // The renderer gets its own copy, because GenerateCanvasTexture later replaces the main
    // texture and would otherwise change the shared canvasMat.
    if (mesh && canvasMat) mesh->material = std::make_shared<Material>(*canvasMat);
    const Texture* main = canvasMat && canvasMat->mainTexture() ? canvasMat->mainTexture().get() : nullptr;
    // The render texture takes the size of the material's main texture, or 512 by 512 when there
    // is none.
    const int w = main ? main->width() : 512, h = main ? main->height() : 512;
    canvasRenderTex = std::make_shared<RenderTexture>(RenderTextureDescriptor{.width = w, .height = h, .depthBits = 16});
    if (artButton) artButton->onClick.AddListener([this] { OpenLink(); }, this);
    // Started last, since ChooseFrom uses the pose, material and render texture set up above.
    StartRoutine(LoadArt());
}

void MainMenuPainting::OpenLink() {
    if (link.empty()) return;
    if (!ArtPool::IsOpenableLink(link)) {
        Log::Warning("Painting of the week: the link {} is not an https address; not opened", link);
        return;
    }
    Device::OpenURL(link);
}

Routine MainMenuPainting::LoadArt() {
    const std::string folder = ArtPool::Folder();
    std::optional<JsonImagePool> cached;
    if (FileExists(Paths::Join(folder, ArtPool::PoolFile))) {
        if (auto read = ArtPool::ReadCached(folder)) cached = std::move(read).value();
        else Log::Warning("Painting of the week: the cached pool does not parse: {}", read.message());
    }
    webSuccess = false;
    // Runs before the first co_await, so a cached painting is up without waiting for the network.
    if (cached) ChooseFrom(*cached, folder);

    ArtDownload download;
    download.baseUrl = Prefs::GetString(PaintingOfTheWeekUrl);
    download.folder = folder;
    download.cached = cached;
    co_await download.Run();
    // A failed download leaves the cached painting, its link and its author in place.
    if (!download.succeeded) co_return;
    webSuccess = true;
    ChooseFrom(download.pool, folder);
}

void MainMenuPainting::ChooseFrom(const JsonImagePool& pool, const std::string& folder) {
    if (pool.paintings.empty()) return;
    // The result is used directly as an index, so the upper bound must be exclusive: three
    // paintings give Range(0, 3) and the indices 0 to 2.
    const JsonImage& entry = pool.paintings[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.paintings.size())))];
    auto texture = std::make_shared<Texture2D>(entry.width, entry.height);
    const std::string file = Paths::Join(folder, entry.uri);
    // The read is capped in size and the bytes are checked against the pool entry before they are
    // decoded.
    if (auto bytes = ReadBinaryFile(file, ArtPool::MaxResponseBytes); bytes && ArtPool::CheckImage(*bytes, entry)) {
        if (Status s = texture->LoadImage(*bytes); !s) Log::Warning("Painting of the week: {}: {}", file, s.message());
    } else {
        Log::Warning("Painting of the week: {} is missing or damaged; the canvas stays blank", file);
    }
    canvasTexture = std::move(texture);
    isPortrait = entry.isPortrait;
    link = pool.link;
    if (authorText) authorText->text = entry.name;
    GenerateCanvasTexture();
    Log::Info("Painting of the week: {} ({})", entry.uri, isPortrait ? "portrait" : "landscape");
    Transform* t = transform();
    // Both poses are computed from the stored portrait pose, not the current one, because this
    // method can run twice and a second landscape painting would otherwise be turned and shifted
    // again.
    if (isPortrait) {
        t->localRotation = portraitRotation_;
        t->localPosition = portraitPosition_;
    } else {
        t->localRotation = portraitRotation_ * Painting::LandscapeRotator;
        t->localPosition = portraitPosition_ + Painting::LandscapeOffset + glm::vec3(0.0f, 0.05f, 0.0f);
    }
}

void MainMenuPainting::GenerateCanvasTexture() {
    if (!canvasTexture || !canvasRenderTex) return;
    // Created on first use and kept; if creation fails, the next call tries again.
    if (!composer_) composer_ = Material::Create("Hidden/ClearShader");
    if (!composer_) return;
    composer_->SetTexture("_PaintTex", canvasTexture);
    Texture* source = canvasTex ? static_cast<Texture*>(canvasTex.get()) : static_cast<Texture*>(Texture2D::whiteTexture().get());
    Graphics::Blit(source, canvasRenderTex.get(), composer_.get(), isPortrait ? 1 : 2);
    if (mesh && mesh->material) mesh->material->SetMainTexture(canvasRenderTex);
}

void MainMenuPainting::Update() {
    // A render texture that is no longer created has lost its image, so it is created and composed
    // anew; until a painting is chosen nothing happens.
    if (canvasTexture && canvasRenderTex && !canvasRenderTex->IsCreated() && canvasRenderTex->Create()) GenerateCanvasTexture();
}

void MainMenuPainting::OnDestroy() {
    if (canvasRenderTex) canvasRenderTex->Release();
}

} // namespace bm
