/*
 * Creates paintings, starts their scoring, reports achievements, and saves or destroys them.
 * Finalize keeps the picture and starts the evaluation run, which fills `evaluation`; Update polls
 * the finished flag there and then reads the score. A painting restored from a save gets its
 * evaluator directly in Create, without a run. The score lives inside the evaluator, so code here
 * reaches it through score() or WritableScore(), which also cover the time before an evaluator
 * exists.
 */
#include "game/painting/Painting.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "game/painting/SafeFileStem.h"
#include "game/platform/SteamIntegration.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(Painting, Behaviour) {
    t.Field("timeSpent", &Painting::timeSpent);
    t.Field("isPortrait", &Painting::isPortrait);
    t.Field("rend", &Painting::rend);
}

// Turns local +y to +x and local +x to -y, so the canvas's upper edge ends up on the +x side.
const glm::quat Painting::LandscapeRotator = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
const glm::vec3 Painting::LandscapeOffset{-0.346f, 0.2f, 0.0f};

namespace {

// Does nothing when OfPlayer() gives null, so the callers need no check of their own.
void ReportAchievement(SteamIntegration::Achivement achievement) {
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->SetUserAchievement(achievement);
}

} // namespace

Painting* Painting::Create(std::shared_ptr<Mesh> canvasMesh, const Material& canvasMaterial) {
    GameObject* go = GameObject::Create("New Painting");
    auto* painting = go->AddComponent<Painting>();
    // Each painting gets a material of its own, so a later SetTexture leaves canvasMaterial and
    // the other paintings as they are.
    auto material = Material::Create("Standard");
    material->CopyPropertiesFromMaterial(canvasMaterial);
    go->AddComponent<MeshFilter>()->mesh = std::move(canvasMesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->material = std::move(material);
    // SetTexture(), texture() and the restoring Create reach the material through rend, so it must
    // be set before any of them is used.
    painting->rend = renderer;
    if (int layer = LayerMask::NameToLayer("Cardboard"); layer >= 0) go->layer = layer;
    else Log::Warning("Painting: no layer \"Cardboard\"");
    go->transform()->localPosition = glm::vec3(0.0f);
    go->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return painting;
}

Painting* Painting::Create(std::shared_ptr<Mesh> canvasMesh, const Material& canvasMaterial,
                           std::shared_ptr<Texture2D> texture, const PaintingScore& score) {
    Painting* painting = Create(std::move(canvasMesh), canvasMaterial);
    painting->source_ = texture;
    painting->evaluation.evaluator = CanvasEvaluator::CreateFromStored(score);
    if (!score.name.empty()) painting->gameObject()->name = score.name;
    // The evaluator and the name are already set here; a painting without a picture just keeps the
    // canvas material's texture.
    if (!texture) return painting;

    auto composed = std::make_shared<RenderTexture>(RenderTextureDescriptor{
        .width = texture->width(), .height = texture->height(), .depthBits = 24, .wrapMode = TextureWrapMode::Clamp});
    auto compose = Material::Create("Hidden/ClearShader");
    compose->SetTexture("_PaintTex", texture);
    {
        RenderTexture::ActiveScope keep;
        // The blit reads the material's current texture, the bare canvas, so it has to run before
        // SetTexture below replaces that texture with the composed one.
        Graphics::Blit(painting->rend->material->mainTexture().get(), composed.get(), compose.get(), 1);
    }
    painting->SetTexture(composed);
    return painting;
}

// timeSpent must have its final value before this call: it decides the long-session achievement
// and is passed on to the evaluation. Without a picture the call stops before any run starts, so
// no evaluator comes from it.
void Painting::Finalize(StrokeRecorder strokeRecords, const std::vector<Color>& colorsUsed,
                        std::shared_ptr<Texture2D> sourcePaint) {
    if (timeSpent > LongSessionSeconds) ReportAchievement(SteamIntegration::Achivement::TimeSpent15Min);
    source_ = std::move(sourcePaint);
    if (!source_) {
        Log::Error("Painting {}: finished without a picture; not evaluated", gameObject()->name);
        return;
    }
    std::vector<Color> palette;
    palette.reserve(colorsUsed.size() + 1);
    // White takes index 0, which puts the easel's colour i at palette index i: 24 colours give 25
    // entries, with colorsUsed[0] at index 1.
    palette.push_back(Color(1, 1, 1, 1));
    palette.insert(palette.end(), colorsUsed.begin(), colorsUsed.end());
    // The handle is kept so that DestroyWhenEvaluated can tell whether the run is still going.
    evaluationRun_ = StartRoutine(PaintingEvaluationRun::Run(evaluation, timeSpent, *source_, std::move(strokeRecords), std::move(palette)));
}

void Painting::Update() {
    // The acquire order keeps the score reads below from moving ahead of this check, which matters
    // because a worker thread produces the result.
    if (!evaluation.finishedEvaluation.load(std::memory_order_acquire)) return;
    // Cleared before the reports, so one finished evaluation is reported once and later frames
    // return at the check above.
    evaluation.finishedEvaluation.store(false, std::memory_order_relaxed);
    const PaintingScore& s = score();
    if (s.originality == 0) ReportAchievement(SteamIntegration::Achivement::ZeroOriginality);
    if (!s.colorDominance.empty() && s.colorDominance[0] == 1) ReportAchievement(SteamIntegration::Achivement::EmptyPainting);
    // Both tests need the empty check: index 0 would be out of range, and all_of is true for an
    // empty range. Shares of {1, 0, 0} report EmptyPainting, while {0.5, 0.3, 0.2} report
    // FullColorPainting.
    if (!s.colorDominance.empty() && std::all_of(s.colorDominance.begin(), s.colorDominance.end(), [](float v) { return v > 0; }))
        ReportAchievement(SteamIntegration::Achivement::FullColorPainting);
}

void Painting::MarkForDestruction() {
    // Switches off the renderers rather than the object, so the picture vanishes while the object
    // lives on for the routine started next.
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(false);
    StartRoutine(DestroyWhenEvaluated());
}

// Waits until the run has ended and, where an evaluator exists, until its score is valid. With
// neither a run nor an evaluator the loop ends at its first test.
Routine Painting::DestroyWhenEvaluated() {
    co_await NextFrame{};
    while (evaluationRun_.IsRunning() || (IsEvaluationReady() && !score().valid)) co_await NextFrame{};
    // Released after the wait, because the run was given *source_ to work on.
    source_.reset();
    Object::Destroy(gameObject());
}

std::string Painting::PaintingsFolder() { return Paths::PersistentDataPath() + "/paintings/"; }

Result<std::string> Painting::SaveToFile() {
    if (!source_) return Status::Error("Painting " + gameObject()->name + ": no picture to save");
    const std::string folder = PaintingsFolder();
    if (Status s = CreateDirectories(folder); !s) return s;
    std::string base = folder + SafeFileStem::FromTitle(gameObject()->name);
    if (FileExists(base + ".png")) {
        // The bare name counts as the first, so numbering starts at 2: with "Sky.png" and "Sky -
        // 2.png" present, the stem "Sky" becomes "Sky - 3".
        int n = 2;
        while (FileExists(base + " - " + std::to_string(n) + ".png")) ++n;
        base += " - " + std::to_string(n);
    }
    // Encoding comes before writing, so a picture that cannot be encoded leaves no file behind.
    auto png = source_->EncodeToPNG();
    if (!png) return png.status();
    const std::string path = base + ".png";
    if (Status s = WriteFileAtomic(path, png->data(), png->size()); !s) return s;
    Log::Info("Painting saved to {}", path);
    return path;
}

Status Painting::SetTitle(const std::string& title) {
    PaintingScore* s = WritableScore();
    if (!s) return Status::Error("Painting " + gameObject()->name + ": no score to name");
    gameObject()->name = title;
    s->name = title;
    return Status::Ok();
}

void Painting::UpgradeFrame() {
    Log::Info("Frame Upgraded!");
    if (PaintingScore* s = WritableScore()) ++s->frameLevel;
    else Log::Warning("Painting {}: no score to upgrade the frame of", gameObject()->name);
}

std::shared_ptr<Texture> Painting::texture() const {
    MeshRenderer* r = rend.Get();
    Log::Info("Painting texture: renderer {}, material {}", r ? r->gameObject()->name : std::string("none"),
              r && r->material && r->material->shader() ? r->material->shader()->name() : std::string("none"));
    return r && r->material ? r->material->mainTexture() : nullptr;
}

void Painting::SetTexture(std::shared_ptr<Texture> texture) {
    if (MeshRenderer* r = rend.Get(); r && r->material) r->material->SetMainTexture(std::move(texture));
}

const PaintingScore& Painting::score() const {
    // The function returns a reference, so the empty score has to be an object that outlives the
    // call.
    static const PaintingScore none;
    return evaluation.evaluator ? evaluation.evaluator->evaluationScore() : none;
}

// Gives null without an evaluator instead of the empty score of score(): that one is shared, and a
// write to it would show up in each painting that has no evaluator.
PaintingScore* Painting::WritableScore() {
    return evaluation.evaluator ? &evaluation.evaluator->evaluationScore() : nullptr;
}

} // namespace bm
