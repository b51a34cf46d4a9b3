#pragma once
// MainMenuPainting: the painting of the week on the main menu's easel. On the canvas object;
// its renderer gets a copy of canvasMat whose main texture becomes canvasRenderTex: the blank
// canvas (canvasTex) with the chosen painting composed onto it by "Hidden/ClearShader" (pass 1
// portrait, pass 2 landscape, a landscape painting also turned on the easel).
//
// The painting comes from the local cache (ArtPool::Folder()) at once, so the menu never
// waits; the web load (ArtDownload, base address from the preference "PaintingOfTheWeekUrl",
// empty by default: then nothing is fetched) runs meanwhile, and a newer pool it installs
// replaces the shown painting. The art button opens the shown pool's link (https only).
// Without a pool the easel keeps its blank canvas and the button does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/scenes/ArtPool.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace bm {

class Button;
class Material;
class MeshRenderer;
class RenderTexture;
class Text;
class Texture2D;

class MainMenuPainting : public Behaviour {
public:
    static constexpr const char* PaintingOfTheWeekJsonName = "art.json";
    // The preference holding the endpoint's base address.
    static constexpr const char* PaintingOfTheWeekUrl = "PaintingOfTheWeekUrl";

    // --- editor fields -----------------------------------------------------------------------
    Ref<Text> authorText;
    Ref<Button> artButton;
    std::shared_ptr<Material> canvasMat;
    std::shared_ptr<Texture2D> canvasTex;

    // --- state -------------------------------------------------------------------------------
    Ref<MeshRenderer> mesh;
    std::shared_ptr<Texture2D> canvasTexture; // the chosen painting; null while none is chosen
    bool isPortrait = true;
    bool webSuccess = false;
    std::shared_ptr<RenderTexture> canvasRenderTex;
    std::string link; // the shown pool's web page

    // Picks one painting of `pool` at random and shows it; nothing for an empty pool.
    void ChooseFrom(const JsonImagePool& pool, const std::string& folder);
    // Opens `link` if it is an https address.
    void OpenLink();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine LoadArt();
    void GenerateCanvasTexture();

    std::shared_ptr<Material> composer_;
    glm::vec3 portraitPosition_{0.0f};
    glm::quat portraitRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace bm
