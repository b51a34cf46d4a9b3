#pragma once
// CanvasPainterUI: the easel screen (panel EASEL). It runs one visit to the easel (a Session):
// it starts or resumes the painting on the easel, feeds palette and brush-size choices to the
// canvas painter, keeps the time spent on the painting, clears the canvas on request and
// closes the screen, leaving the painting on the easel.
//
//   UISystem::instance()->PushPanelState(UISystem::Panel::EASEL);
//   ui->BeginSession(context, easel, [](const InteractableEasel::CompletionResult& r) { ... });
//   ui->OnCloseButtonPressed();   // pops the panel and reports an empty result

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "game/agents/AgentInteractionContext.h"
#include "game/agents/InteractableEasel.h"

#include <functional>
#include <optional>
#include <vector>

namespace bm {

class Animator;
class CanvasPainter;
class Image;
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

    void Initialize();
    void BeginSession(AgentInteractionContext context, InteractableEasel* caller, Callback onFinished);
    // Only while "Fire1" is held and no stroke is on the canvas ("OnCanvas" unset).
    void ChangeBrushColor(Image* image);
    void ChangeBrushSize(Slider* slider);
    void ChangeBrushSize(float size);
    void AlterBrushSize(float alterBy);
    void SetSelectedColor(Image* image);
    void OnClearButtonPressed();
    // Folds the time stretch in, shows the world's speech bubbles, pops the panel set, ends
    // the painting pose and reports an empty result. Whatever fails on the way, the panel is
    // still popped, the pose ended and the callback called, so the artist is never stuck.
    void OnCloseButtonPressed();
    void SetVisibility(bool visible);

private:
    Painting* EaselPainting() const;
    Animator* PainterAnimator() const;
    // Folds the stretch since openTime into the easel painting's time spent.
    void FoldPaintingTime();
    void FinishSession(const InteractableEasel::CompletionResult& result);
};

} // namespace bm
