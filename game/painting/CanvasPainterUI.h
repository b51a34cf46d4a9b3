#pragma once
// CanvasPainterUI: the easel screen (panel EASEL). It runs one visit to the easel (a Session):
// it starts or resumes the painting on the easel, feeds palette and brush-size choices to the
// canvas painter, keeps the time spent on the painting, clears or flips the canvas on request,
// and either closes the screen, leaving the painting on the easel, or, when the player is
// done, hangs the painting in the first free wall slot, starts its evaluation and reports
// the slot back to the easel.
//
//   UISystem::instance()->PushPanelState(UISystem::Panel::EASEL);
//   ui->BeginSession(context, easel, [](const InteractableEasel::CompletionResult& r) { ... });
//   ui->OnCloseButtonPressed();   // pops the panel and reports an empty result
//   ui->OnDoneButtonPressed();    // hangs the painting over five frames, reports the slot

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "game/agents/AgentInteractionContext.h"
#include "game/agents/InteractableEasel.h"

#include <functional>
#include <optional>
#include <vector>

namespace bm {

class Animator;
class CanvasPainter;
class Image;
class InteractablePainting;
class Slider;

class CanvasPainterUI : public Behaviour {
public:
    using Callback = std::function<void(const InteractableEasel::CompletionResult&)>;

    struct Session {
        Ref<InteractableEasel> easel;
        AgentInteractionContext agentContext;
        Callback onFinished;
    };

    // Painting time folded in by a clear at or above which Clear3Min is reported (seconds).
    static constexpr double ClearAchievementSeconds = 180.0;

    Ref<Image> colorSelectionBackdrop;
    Ref<CanvasPainter> painter;
    std::optional<Session> session;
    std::vector<Ref<Image>> colors; // the palette buttons, in palette order
    std::vector<Color> _colors;     // their colours, read at initialisation
    Ref<Image> selectedColor;
    double openTime = 0;

    // The odd brush size for a requested size: 2 × trunc(size × 0.5) + 1.
    static float OddBrushSize(float size);

    // Takes the painter, the palette colours and the brush size; the palette buttons and the
    // slider are wired to this screen on the first call.
    void Initialize();
    void BeginSession(AgentInteractionContext context, InteractableEasel* caller, Callback onFinished);
    // Only while "Fire1" is held and no stroke is on the canvas ("OnCanvas" unset).
    void ChangeBrushColor(Image* image);
    void ChangeBrushSize(Slider* slider);
    void ChangeBrushSize(float size);
    void AlterBrushSize(float alterBy);
    void SetSelectedColor(Image* image);
    // Flips the canvas and turns the easel's painting to match.
    void OnCanvasFlipButtonPressed();
    void OnClearButtonPressed();
    // Folds the time stretch in, shows the world's speech bubbles, pops the panel set, ends
    // the painting pose and reports an empty result. Whatever fails on the way, the panel is
    // still popped, the pose ended and the callback called, so the artist is never stuck.
    void OnCloseButtonPressed();
    // Folds the time stretch in; with a free wall slot, starts the placement (PlacementRoutine).
    void OnDoneButtonPressed();
    void SetVisibility(bool visible);
    // The first wall slot (scene order) whose container is empty, or none.
    static InteractablePainting* FirstFreeWallSlot();
    // The easel screen's painter (the UI's panel EASEL), or none without a UI or screen.
    static CanvasPainter* EaselPainter();

private:
    Painting* EaselPainting() const;
    Animator* PainterAnimator() const;
    // Folds the stretch since openTime into the easel painting's time spent.
    void FoldPaintingTime();
    void FinishSession(const InteractableEasel::CompletionResult& result);
    // Puts the easel's painting on the easel in the painter's orientation.
    void OrientEaselPainting();
    // The painting goes to the wall, one step a frame: screen hidden and camera on its way;
    // painting hung; evaluation started and slot reported; screen popped.
    Routine PlacementRoutine();

    RoutineHandle placement_;
    bool wired_ = false; // palette buttons and slider listen to this screen
};

} // namespace bm
