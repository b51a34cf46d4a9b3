/*
 * Runs a painting session and the hand-over that may follow. OnAgentInteract queues a session
 * state; entering it opens the easel screen with a callback, and the state stays current until
 * that callback reaches OnFinished. A result with a wall slot queues a sequence that walks the
 * artist there, turns them and lets PayForwardState pass the interaction on. A result without one
 * saves the game and resets the camera.
 */
#include "game/agents/InteractableEasel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/AgentMoveToState.h"
#include "game/agents/AgentStateSequence.h"
#include "game/agents/AgentTurnToMatchRotation.h"
#include "game/agents/InteractablePainting.h"
#include "game/camera/CameraController.h"
#include "game/painting/CanvasPainterUI.h"
#include "game/painting/Painting.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(InteractableEasel, AgentInteractable) {
    t.Field("camPlacementPoint", &InteractableEasel::camPlacementPoint);
    t.Field("canvasMesh", &InteractableEasel::canvasMesh);
    t.Field("canvasMaterial", &InteractableEasel::canvasMaterial);
}

bool InteractableEasel::DoHighlight() {
    if (onceInteracted) return false;
    OnSelectBegin();
    return true;
}

void InteractableEasel::StartNewPainting() {
    onceInteracted = true;
    // The old painting goes before the mesh and material are checked, so when either is missing
    // the easel is left empty.
    TrashCurrentPainting();
    if (!canvasMesh || !canvasMaterial) {
        Log::Error("InteractableEasel \"{}\": no canvas mesh or material for a new painting", gameObject()->name);
        return;
    }
    Painting* p = Painting::Create(canvasMesh, *canvasMaterial);
    Transform* t = p->transform();
    t->SetParent(transform(), false);
    // Set after parenting, because local values are relative to the parent: zero and identity put
    // the canvas exactly on the easel's origin.
    t->localPosition = glm::vec3(0.0f);
    t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    painting = p;
}

void InteractableEasel::TrashCurrentPainting() {
    // Goes through the children rather than `painting`, so a canvas the handle does not refer to
    // is destroyed too. A Painting on the easel's own object is passed over, since destroying that
    // object would remove the easel.
    for (Painting* p : gameObject()->GetComponentsInChildren<Painting>(true))
        if (p->gameObject() != gameObject()) Object::Destroy(p->gameObject());
    painting.Reset();
}

Painting* InteractableEasel::TakeCurrentPainting() {
    Painting* p = painting.Get();
    painting.Reset();
    // Once detached it is no longer a child, so a later TrashCurrentPainting does not reach it.
    if (p) p->transform()->SetParent(nullptr, true);
    return p;
}

void InteractableEasel::OnAgentInteract(AgentInteractionContext context) {
    auto queue = context.actionQueue.lock();
    if (!queue) return;
    queue->QueueAction(std::make_shared<AgentInteractionState>(std::move(context), this));
}

void InteractableEasel::AgentInteractionState::OnEnter(Context&) {
    UISystem* ui = UISystem::instance();
    CanvasPainterUI* screen = ui ? ui->GetPanel<CanvasPainterUI>(UISystem::Panel::EASEL, false) : nullptr;
    if (!screen || !easel) {
        // Without a screen there is nothing to wait for: the artist is not left at the easel.
        Log::Error("InteractableEasel \"{}\": there is no easel screen (panel EASEL) to open",
                   easel ? easel->gameObject()->name : std::string("?"));
        // The empty result takes the path without a slot, and `finished` then ends this state at
        // its next late step.
        OnFinished({});
        return;
    }
    ui->PushPanelState(UISystem::Panel::EASEL);
    // The screen outlives no state of ours: a weak handle, so a queue cleared mid-session
    // leaves the callback harmless.
    std::weak_ptr<AgentInteractionState> self = std::static_pointer_cast<AgentInteractionState>(shared_from_this());
    screen->BeginSession(iContext, easel.Get(), [self](const CompletionResult& result) {
        if (auto state = self.lock()) state->OnFinished(result);
    });
    easel->hasBeenEntered = true;
    easel->onPlayerInteract.Invoke();
}

bool InteractableEasel::AgentInteractionState::LateUpdate(Context&) { return !finished; }

namespace {
// A one-frame state that sets the character's avoidance priority when entered.
AgentActionSystem::StatePtr EaselSetPriority(int priority) {
    auto s = std::make_shared<AgentCustomState>();
    s->onEnter = Command{[priority](AgentActionSystem::State::Context& c, const std::any&) {
                             if (NavMeshAgent* a = c.navAgent.Get()) a->avoidancePriority = priority;
                         },
                         {}};
    // False at the first late step ends the state, and the sequence enters its next member within
    // that same step.
    s->onLateUpdate = CommandB{[](AgentActionSystem::State::Context&, const std::any&) { return false; }, {}};
    return s;
}
} // namespace

void InteractableEasel::AgentInteractionState::OnFinished(const CompletionResult& result) {
    // Set before any early return, so the session ends whichever path follows.
    finished = true;
    InteractablePainting* slot = result.paintingPlacementLocation.Get();
    if (!slot) {
        if (Player* p = Player::Instance()) p->SaveGame();
        if (CameraController* cam = CameraController::main()) cam->ResetCam(1);
        return;
    }
    // Sent now rather than on arrival, because the slot has to be busy during the walk as well.
    slot->gameObject()->SendMessage("OnAgentBeginInteract");
    auto queue = iContext.actionQueue.lock();
    if (!queue) return;
    Transform* agent = iContext.agent.Get();
    // The order matters: priority 0 holds for the walk and the turn, and 50 is set before
    // PayForwardState switches the agent off. The destination and the rotation are worked out
    // here, when queued, not on arrival.
    queue->QueueAction(std::make_shared<AgentStateSequence>(std::vector<AgentActionSystem::StatePtr>{
        EaselSetPriority(0),
        std::make_shared<AgentMoveToState>(slot->interactionPoint()),
        std::make_shared<AgentTurnToMatchRotation>(slot->GetInteractionRotation(agent)),
        EaselSetPriority(50),
        std::make_shared<PayForwardState>(slot, iContext),
    }));
}

bool InteractableEasel::AgentInteractionState::PayForwardState::LateUpdate(Context& context) {
    if (NavMeshAgent* a = context.navAgent.Get()) {
        // The agent goes off before the obstacle comes on, so the two are not active together on
        // one character.
        a->SetEnabled(false);
        if (auto* obstacle = a->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(true);
    }
    // The slot receives the context of the easel session, and with it the same action queue. If
    // the slot is gone, the state simply ends.
    if (target) target->gameObject()->SendMessage("OnAgentInteract", iContext);
    return false;
}

} // namespace bm
