#pragma once
// Painting: a picture as an object in the world — a canvas mesh with its own material, the
// readable copy of its pixels (`source`), and the evaluator that scores it.
//
//   Painting* p = Painting::Create(canvasMesh, *canvasMaterial);     // on the easel, empty
//   ... painted; hung in a wall slot (PaintingContainer::PutPainting) ...
//   p->Finalize(strokes, easelPalette, canvasCopy);                   // starts the evaluation
//   ... score().valid once the evaluation has finished ...
//   p->SaveToFile();                                                  // <data>/paintings/<title>.png
//
//   Painting::Create(canvasMesh, *canvasMaterial, storedTexture, storedScore);  // from a save
//
// Lifecycle: created (no source, no evaluator) → finished and hung (Finalize: evaluation
// running) → evaluated (achievements reported once, score valid) → taken by a buyer, trashed
// (MarkForDestruction) or kept until its scene ends. Restored paintings start evaluated.
// Main thread only; the evaluation's worker hands its result over through
// `evaluation.finishedEvaluation`.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Status.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/evaluation/PaintingEvaluationRun.h"
#include "game/evaluation/PaintingScore.h"
#include "game/painting/StrokeRecorder.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace bm {

class Painting : public Behaviour {
public:
    // Local rotation of a landscape painting in its slot: -90 degrees about the local z axis.
    static const glm::quat LandscapeRotator;
    // Base local position of a landscape painting in its slot.
    static const glm::vec3 LandscapeOffset;
    // Seconds at the easel above which finishing reports TimeSpent15Min.
    static constexpr float LongSessionSeconds = 900.0f;

    // --- creation ------------------------------------------------------------------------
    // A new empty painting: an object "New Painting" in the layer "Cardboard" at the world
    // origin, showing `canvasMesh` (shared) with its own material of the shader "Standard"
    // holding every property of `canvasMaterial`.
    static Painting* Create(std::shared_ptr<Mesh> canvasMesh, const Material& canvasMaterial);
    // A painting rebuilt from a stored picture and score: as above, then `source` = texture,
    // an evaluator finished from the start, the object named after the score's title (kept
    // "New Painting" for an untitled score), and as its texture the picture composed over the
    // canvas material's base texture (Hidden/ClearShader pass 1) in a render target of the
    // picture's size. The caller sets isPortrait and hangs it.
    static Painting* Create(std::shared_ptr<Mesh> canvasMesh, const Material& canvasMaterial,
                            std::shared_ptr<Texture2D> texture, const PaintingScore& score);

    // --- finishing, trashing, export -----------------------------------------------------
    // Called once the finished painting hangs in its slot: reports TimeSpent15Min after a long
    // session, keeps `sourcePaint` as the source and starts the evaluation run with the
    // palette white + `colorsUsed` (the easel's 24 colours, in colour-index order 1..24).
    void Finalize(StrokeRecorder strokeRecords, const std::vector<Color>& colorsUsed,
                  std::shared_ptr<Texture2D> sourcePaint);
    // Hides the painting and its children at once; destroys it (and releases `source`) once
    // its evaluation has finished and its run has ended (save lock lowered, save asked for). A painting whose evaluation never started has nothing to
    // wait for and goes at the next frame.
    void MarkForDestruction();
    // Writes `source` as PNG into PaintingsFolder(), named after the object (SafeFileStem);
    // when that name is taken, " - 2", " - 3", ... is added, the first free one. Returns the
    // path written. Fails without a source or when the folder or file cannot be written.
    Result<std::string> SaveToFile();
    // Logs "Frame Upgraded!" and raises the score's frameLevel by one.
    void UpgradeFrame();

    // The persistent-data folder + "/paintings/".
    static std::string PaintingsFolder();

    // --- what it shows and what it is worth ----------------------------------------------
    // The main texture of rend's material; reading it writes the renderer and material to
    // the diagnostic log.
    std::shared_ptr<Texture> texture() const;
    void SetTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture2D>& source() const { return source_; }
    // The evaluator's score; an empty, invalid score while there is no evaluator.
    const PaintingScore& score() const;
    // Names the painting: its object and its score. Fails, changing nothing, while there is no
    // evaluator (no score to name).
    Status SetTitle(const std::string& title);
    // True once an evaluator exists, finished or not.
    bool IsEvaluationReady() const { return evaluation.evaluator != nullptr; }

    float timeSpent = 0;     // seconds at the easel (kept by the easel screen)
    bool isPortrait = true;  // orientation of the canvas
    Ref<MeshRenderer> rend;  // shows the canvas
    // The evaluator and the hand-over flag the evaluation run fills.
    PaintingEvaluationRun::Target evaluation;

    // Consumes finishedEvaluation: on the final score, reports ZeroOriginality (originality
    // 0), EmptyPainting (white share exactly 1) and FullColorPainting (every share above 0).
    void Update() override;

private:
    Routine DestroyWhenEvaluated();
    PaintingScore* WritableScore();

    std::shared_ptr<Texture2D> source_;
    RoutineHandle evaluationRun_;
};

} // namespace bm
