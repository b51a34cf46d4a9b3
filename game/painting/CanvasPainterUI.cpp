/*
 * Runs the easel screen around a CanvasPainter. BeginSession ties the screen to an agent and an
 * easel; closing ends the session with the painting still on the easel, while finishing hangs it
 * in a free wall slot over several frames. Both ways report through FinishSession, which clears
 * the session and calls its callback. The palette and the slider write the painter's colour and
 * size. openTime marks the start of the time not yet added to the painting, so it has to move on
 * after each fold or clear unless the session ends.
 */
#include "game/painting/CanvasPainterUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/agents/InteractablePainting.h"
#include "game/camera/CameraController.h"
#include "game/painting/CanvasPainter.h"
#include "game/painting/Painting.h"
#include "game/platform/SteamIntegration.h"
#include "game/progression/ActManager.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace bm {

namespace {
// Puts `t` at a world position. A UI element's place is its anchored position (the layout
// recomputes its local position from it), so that is what moves.
void MoveTo(Transform* t, const glm::vec3& world) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt) {
        t->SetPosition(world);
        return;
    }
    // The subtraction below needs a localPosition that already agrees with the anchored position.
    rt->EnsureLayout();
    const glm::vec3 local = rt->parent() ? rt->parent()->InverseTransformPoint(world) : world;
    // The difference is the anchor point in the parent's space, which a move leaves alone. Local
    // (30, 10) with anchored (5, 10) gives (25, 0), so a target at (40, 20) needs the anchored
    // position (15, 20).
    const glm::vec2 anchorPoint = glm::vec2(rt->localPosition) - rt->anchoredPosition;
    rt->anchoredPosition = glm::vec2(local) - anchorPoint;
    rt->ApplyAnchorsInChildren();
}
} // namespace

BM_REGISTER_COMPONENT(CanvasPainterUI, Behaviour) {
    t.Field("colorSelectionBackdrop", &CanvasPainterUI::colorSelectionBackdrop);
    t.Field("colors", &CanvasPainterUI::colors);
    t.Message("Initialize", &CanvasPainterUI::Initialize);
    t.Message("OnCloseButtonPressed", &CanvasPainterUI::OnCloseButtonPressed);
    t.Message("OnDoneButtonPressed", &CanvasPainterUI::OnDoneButtonPressed);
    t.Message("OnClearButtonPressed", &CanvasPainterUI::OnClearButtonPressed);
    t.Message("OnCanvasFlipButtonPressed", &CanvasPainterUI::OnCanvasFlipButtonPressed);
    t.Message("AlterBrushSize", &CanvasPainterUI::AlterBrushSize);
}

// Halves, cuts off the fraction and rebuilds an odd number: 9 stays 9, 8 becomes 2 * 4 + 1 = 9 and
// 0 becomes 1.
float CanvasPainterUI::OddBrushSize(float size) { return 2.0f * std::trunc(size * 0.5f) + 1.0f; }

void CanvasPainterUI::Initialize() {
    painter = GetComponentInChildren<CanvasPainter>(true);
    // The palette as plain colours, without empty references; PlacementRoutine hands it to
    // Finalize with the picture.
    _colors.clear();
    for (const Ref<Image>& image : colors)
        if (Image* i = image.Get()) _colors.push_back(i->color);
    if (!colors.empty() && colors.front().Get()) {
        // The first colour is set directly because ChangeBrushColor would refuse it while Fire1 is
        // not held.
        SetSelectedColor(colors.front().Get());
        if (CanvasPainter* p = painter.Get()) p->color.SetValue(colors.front()->color);
    }
    Slider* slider = GetComponentInChildren<Slider>(true);
    if (slider) ChangeBrushSize(slider);
    // A repeated Initialize resets the palette, colour and size, but the listeners may be added
    // only once, or one press would act several times.
    if (wired_) return;
    // A palette button picks its colour when pressed, or when a held pointer slides onto it;
    // the slider sets the brush size.
    wired_ = true;
    for (const Ref<Image>& image : colors) {
        Image* i = image.Get();
        if (!i) continue;
        EventTrigger* trigger = EventTrigger::GetOrAdd(i->gameObject());
        // PointerEnter also arrives from a pointer that merely passes over; the Fire1 test in
        // ChangeBrushColor drops those events.
        auto pick = [this, image](BaseEventData&) {
            if (Image* picked = image.Get()) ChangeBrushColor(picked);
        };
        trigger->AddListener(EventTriggerType::PointerDown, pick, this);
        trigger->AddListener(EventTriggerType::PointerEnter, pick, this);
    }
    if (slider) {
        Ref<Slider> ref(slider);
        slider->onValueChanged.AddListener([this, ref](float) { if (Slider* sl = ref.Get()) ChangeBrushSize(sl); }, this);
    }
}

void CanvasPainterUI::BeginSession(AgentInteractionContext context, InteractableEasel* caller, Callback onFinished) {
    if (session)
        Log::Warning("Starting new session with old one still around. Did you load a new scene while interacting?");
    CanvasPainter* p = painter.Get();
    // Set before BeginPainting, which passes this animator to the tool. Without an agent the
    // previous animator stays in use.
    if (Transform* agent = context.agent.Get()) p->brushmongerAnim = agent->GetComponentInChildren<Animator>(true);
    // A painting left on the easel by a closed session is continued; only an empty easel gets a
    // new canvas. StartNewPainting must fill in caller->painting, since the next line uses it
    // unchecked.
    if (!caller->painting.Get()) {
        caller->StartNewPainting();
        p->NewPainting(caller->painting->rend.Get());
    }
    if (Animator* anim = PainterAnimator()) anim->SetBool("Painting", true);
    p->BeginPainting();
    if (UISystem* ui = UISystem::instance())
        if (SpeechBubbleManager* speech = ui->speechManager.Get()) speech->inWorld = false;
    // The context is moved from here, so the agent had to be read above.
    session = Session{Ref<InteractableEasel>(caller), std::move(context), std::move(onFinished)};
    openTime = Time::time;
    // Needs the session just stored, because EaselPainting finds the painting through it.
    OrientEaselPainting();
}

void CanvasPainterUI::OrientEaselPainting() {
    Painting* painting = EaselPainting();
    CanvasPainter* p = painter.Get();
    if (!painting || !p) return;
    painting->isPortrait = p->isPortrait;
    Transform* t = painting->transform();
    if (painting->isPortrait) {
        t->localPosition = glm::vec3(0);
        t->localRotation = glm::quat(1, 0, 0, 0);
    } else {
        t->localPosition = Painting::LandscapeOffset + glm::vec3(0, 0.055f, 0);
        t->localRotation = Painting::LandscapeRotator;
    }
}

void CanvasPainterUI::OnCanvasFlipButtonPressed() {
    // The flip goes first, since OrientEaselPainting copies the painter's new orientation.
    if (CanvasPainter* p = painter.Get()) p->FlipCanvas();
    OrientEaselPainting();
}

void CanvasPainterUI::ChangeBrushColor(Image* image) {
    Animator* anim = PainterAnimator();
    // Besides plain hovering, this ignores a held pointer that reaches the palette while the
    // animator still reports OnCanvas, so a stroke running off the canvas does not change colour.
    if (!Input::GetButton("Fire1") || (anim && anim->GetBool("OnCanvas"))) return;
    if (CanvasPainter* p = painter.Get()) p->color.SetValue(image->color);
    SetSelectedColor(image);
    gameObject()->SendMessageUpwards("PlayCCSound");
}

// Slider values 0 to 40 give the sizes 1 to 81. A fraction is absorbed by OddBrushSize: 4.3 gives
// 9.6, which becomes 9, the same as 4.
void CanvasPainterUI::ChangeBrushSize(Slider* slider) { ChangeBrushSize(2.0f * slider->value() + 1.0f); }

void CanvasPainterUI::ChangeBrushSize(float size) {
    if (CanvasPainter* p = painter.Get()) p->brushSize.SetValue(OddBrushSize(size));
}

// The amount is in slider units, so 1 changes the brush size by 2, and the slider's own limits
// bound the result.
void CanvasPainterUI::AlterBrushSize(float alterBy) {
    Slider* slider = GetComponentInChildren<Slider>(true);
    if (!slider) return;
    slider->SetValue(std::clamp(slider->value() + alterBy, slider->minValue, slider->maxValue));
    ChangeBrushSize(slider);
}

void CanvasPainterUI::SetSelectedColor(Image* image) {
    // Resetting the old swatch before enlarging the new one lets a second pick of the same swatch
    // end up enlarged.
    if (Image* previous = selectedColor.Get()) previous->transform()->localScale = glm::vec3(1);
    selectedColor = image;
    image->transform()->localScale = glm::vec3(1.1f);
    if (Image* backdrop = colorSelectionBackdrop.Get()) {
        MoveTo(backdrop->transform(), image->transform()->GetPosition());
        backdrop->transform()->localScale = glm::vec3(1.1f);
    }
}

void CanvasPainterUI::OnClearButtonPressed() {
    if (CanvasPainter* p = painter.Get()) p->Clear();
    double now = Time::time;
    if (Painting* painting = EaselPainting()) {
        // The stored total lacks the current stretch, so that is added for the test: 100 seconds
        // stored and 90 since openTime count as 190. Only then is the total zeroed.
        if (painting->timeSpent + (now - openTime) >= ClearAchievementSeconds)
            if (SteamIntegration* steam = SteamIntegration::OfPlayer())
                steam->SetUserAchievement(SteamIntegration::Achivement::Clear3Min);
        painting->timeSpent = 0;
    }
    openTime = now;
}

void CanvasPainterUI::OnCloseButtonPressed() {
    Log::Warning("---ONCLOSEBUTTONPRESSED START---");
    Log::Warning("Session: {}", session ? "open" : "none");
    Log::Warning("Painter: {}", painter.Get() ? painter->gameObject()->name : std::string("none"));
    Log::Warning("UISystem instance: {}", UISystem::instance() ? "present" : "none");
    // Each flag is set just before its step, so the handler runs only the steps that were not yet
    // begun. If PopPanelState throws, popped is already true and a second panel is not popped.
    bool popped = false, poseEnded = false, reported = false;
    try {
        FoldPaintingTime();
        if (UISystem* ui = UISystem::instance()) {
            if (SpeechBubbleManager* speech = ui->speechManager.Get()) speech->inWorld = true;
            popped = true;
            ui->PopPanelState();
        }
        poseEnded = true;
        if (Animator* anim = PainterAnimator()) anim->SetBool("Painting", false);
        reported = true;
        // The result names no wall slot, since the painting stays on the easel.
        FinishSession({});
    } catch (const std::exception& e) {
        Log::Error("Something went wrong when closing canvas painter ui {}", e.what());
        if (!popped)
            if (UISystem* ui = UISystem::instance()) ui->PopPanelState();
        if (!poseEnded)
            if (Animator* anim = PainterAnimator()) anim->SetBool("Painting", false);
        if (!reported) FinishSession({});
        session.reset();
    }
    Log::Warning("---ONCLOSEBUTTONPRESSED END---");
}

void CanvasPainterUI::OnDoneButtonPressed() {
    FoldPaintingTime();
    // The session may go on from here, for instance when no slot is free, and the seconds just
    // folded must not be counted again.
    openTime = Time::time;
    // A second press during a running placement is ignored, or two routines would work on one
    // session.
    if (placement_.IsRunning() || !session || !FirstFreeWallSlot()) return;
    placement_ = StartRoutine(PlacementRoutine());
}

InteractablePainting* CanvasPainterUI::FirstFreeWallSlot() {
    for (InteractablePainting* slot : FindObjectsOfType<InteractablePainting>())
        if (!slot->container.hasPainting()) return slot;
    return nullptr;
}

// Gives null when the UI system, the easel panel or its painter is absent, so callers have to test
// the result.
CanvasPainter* CanvasPainterUI::EaselPainter() {
    UISystem* ui = UISystem::instance();
    CanvasPainterUI* screen = ui ? ui->GetPanel<CanvasPainterUI>(UISystem::Panel::EASEL, false) : nullptr;
    return screen ? screen->painter.Get() : nullptr;
}

// Works in steps with a frame between them: hide the screen, take the painting and release the
// agent, hang the picture, finalize and report, then restore the screen. The session must stay
// open until FinishSession, because the easel and the agent are read from it.
Routine CanvasPainterUI::PlacementRoutine() {
    co_await NextFrame{};

    ActManager* act = ActManager::inst();
    if (act) act->SetPausingEnabled(false);
    UISystem* ui = UISystem::instance();
    if (ui)
        if (SpeechBubbleManager* speech = ui->speechManager.Get()) speech->inWorld = true;
    if (Animator* anim = PainterAnimator()) anim->SetBool("Painting", false);
    CanvasPainter* p = painter.Get();
    p->StopPainting();
    SetVisibility(false);
    InteractableEasel* easel = session->easel.Get();
    if (CameraController* cam = CameraController::main(); cam && easel && easel->camPlacementPoint.Get())
        cam->PanTowards(*easel->camPlacementPoint.Get(), CameraController::RotationBlendMode::BlendFromToOnly, 1);
    // Searched again because a frame has passed since OnDoneButtonPressed looked; the steps below
    // test whether a slot was found.
    Ref<InteractablePainting> slot = FirstFreeWallSlot();
    Ref<Painting> painting = easel ? easel->TakeCurrentPainting() : nullptr;
    Transform* agent = session->agentContext.agent.Get();
    // The obstacle goes one frame before the NavMeshAgent comes on, so the agent does not start
    // with its own obstacle still in place.
    if (agent)
        if (auto* obstacle = agent->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
    co_await NextFrame{};

    if (agent)
        if (auto* navAgent = agent->GetComponent<NavMeshAgent>()) navAgent->SetEnabled(true);
    std::shared_ptr<StrokeRecorder> strokes;
    if (painting && slot) {
        // The canvas's own orientation: the picture hangs the way it was painted.
        painting->isPortrait = p->isPortrait;
        slot->container.PutPainting(painting.Get());
        slot->UpdateFrame(painting.Get());
        strokes = p->TakeStrokeRecord();
    }
    co_await NextFrame{};

    // The strokes are moved out of the shared record, so another holder of it must not count on
    // them afterwards. Without a record the painting gets an empty one.
    if (painting && slot) painting->Finalize(strokes ? std::move(*strokes) : StrokeRecorder{}, _colors, p->GetCanvasCopy());
    InteractableEasel::CompletionResult result;
    result.paintingPlacementLocation = slot;
    FinishSession(result);
    co_await NextFrame{};

    // The children are switched on again before the panel is popped, so that the next opening does
    // not find them hidden.
    SetVisibility(true);
    // The UI system and the act manager are fetched again because frames have passed since they
    // were first read.
    if (UISystem* now = UISystem::instance()) now->PopPanelState();
    Log::Info("Painting placed in slot {}", slot ? slot->gameObject()->name : std::string("none"));
    if (ActManager* now = ActManager::inst()) now->SetPausingEnabled(true);
}

// Switches the children and not this object, which has to stay active while its placement routine
// runs.
void CanvasPainterUI::SetVisibility(bool visible) {
    for (GameObject* child : gameObject()->ChildObjects()) child->SetActive(visible);
}

Painting* CanvasPainterUI::EaselPainting() const {
    if (!session) return nullptr;
    InteractableEasel* easel = session->easel.Get();
    return easel ? easel->painting.Get() : nullptr;
}

Animator* CanvasPainterUI::PainterAnimator() const {
    CanvasPainter* p = painter.Get();
    return p ? p->brushmongerAnim.Get() : nullptr;
}

// Leaves openTime alone, so a caller that keeps the session open has to move it on.
void CanvasPainterUI::FoldPaintingTime() {
    if (Painting* painting = EaselPainting()) painting->timeSpent += static_cast<float>(Time::time - openTime);
}

// The callback is taken out and the session cleared before the call, so a callback that begins a
// new session does not have it wiped on return. Without a session nothing is reported.
void CanvasPainterUI::FinishSession(const InteractableEasel::CompletionResult& result) {
    Callback callback = session ? std::move(session->onFinished) : Callback{};
    session.reset();
    if (callback) callback(result);
}

} // namespace bm
