/*
 * Steers the artist through two states on the action system. Start pushes the move state, which
 * each Update reads the pointer, passes a new target to the navigation agent and tests for
 * arrival. Arriving at an interactable pushes a turn followed by AgentInteractionState, which lets
 * the interactable fill an action queue and runs it until done. Navigation agent and obstacle
 * trade places around that interaction: the agent goes off on entry, and comes back on leaving,
 * after the obstacle is off.
 */
#include "game/agents/MainCharacterController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/agents/AgentInteractable.h"
#include "game/agents/AgentStateSequence.h"
#include "game/agents/AgentTurnToMatchRotation.h"
#include "game/painting/InputService.h"
#include "game/progression/DayCycle.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(MainCharacterController, Behaviour) {}

// --- avatar --------------------------------------------------------------------------------

std::string MainCharacterController::AvatarTemplate(AvatarSelection::Avatar avatar) {
    switch (avatar) {
    case AvatarSelection::Avatar::Zazevu: return "Char_FrenchZazevu_Anim";
    case AvatarSelection::Avatar::Vorlan: return "Char_Vorlan";
    // SwapAvatar returns before asking for Brushmonger, so an empty name there means an avatar
    // without a case.
    default: return {};
    }
}

void MainCharacterController::Awake() { SwapAvatar(); }

void MainCharacterController::SwapAvatar() {
    AvatarSelection* selection = AvatarSelection::Instance();
    AvatarSelection::Avatar avatar = selection ? selection->CurrentAvatar : AvatarSelection::Avatar::Brushmonger;
    if (avatar == AvatarSelection::Avatar::Brushmonger) return;
    std::string name = AvatarTemplate(avatar);
    if (name.empty()) {
        Log::Error("Missing case for avatar: {}", static_cast<int32_t>(avatar));
        return;
    }
    // Everything that can fail is checked before the scene's model goes.
    auto templ = Resources::LoadTemplate(name);
    Animator* old = gameObject()->GetComponentInChildren<Animator>(true);
    if (!templ) {
        Log::Error("MainCharacterController: no template \"{}\" for avatar {}; keeping the scene's model", name,
                   static_cast<int32_t>(avatar));
        return;
    }
    if (!old) {
        Log::Error("MainCharacterController \"{}\": no model with an Animator to replace", gameObject()->name);
        return;
    }
    Transform* parent = old->transform()->parent();
    glm::vec3 localPosition = old->transform()->localPosition;
    // Built before the old model is destroyed, so a failed build still leaves a visible character.
    // Parent and position are read from the old model first.
    GameObject* model = Instantiate(*templ, parent);
    if (!model) {
        Log::Error("MainCharacterController: the template \"{}\" did not build; keeping the scene's model", name);
        return;
    }
    Object::Destroy(old->gameObject());
    model->transform()->localPosition = localPosition;
    // Only the position is carried over; the rotation becomes identity (glm::quat takes w first).
    model->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// --- start ---------------------------------------------------------------------------------

void MainCharacterController::Start() {
    agentActionSystem = GetComponent<AgentActionSystem>();
    movementController = std::make_shared<AgentControlledMoveState>();
    DayCycle* day = DayCycle::instance();
    if (!day) day = FindObjectOfType<DayCycle>();
    if (day) {
        // Held weakly, so the pending day event does not keep the move state alive.
        std::weak_ptr<AgentControlledMoveState> move = movementController;
        day->AddDelayedEvent(
            [move](const DayCycleEvent::Context& c) {
                if (auto m = move.lock()) m->DelayedEnable(c);
            },
            TimeSpan::FromMinutes(FrozenMinutes));
    } else {
        Log::Warning("MainCharacterController: no day cycle; the artist follows the pointer at once");
        // With no event to clear it, frozen would otherwise stay true and Update would ignore the
        // pointer for good.
        movementController->frozen = false;
    }
    if (AgentActionSystem* system = agentActionSystem.Get()) system->PushObjective(movementController);
    else Log::Error("MainCharacterController \"{}\": no AgentActionSystem on the object", gameObject()->name);
    if (Player* p = Player::Instance()) p->PlayerController = this;
}

// --- movement state ------------------------------------------------------------------------

void MainCharacterController::AgentControlledMoveState::SetTarget(const glm::vec3& point) {
    target = point;
    interactable.Reset();
    targetDirty = true;
}

void MainCharacterController::AgentControlledMoveState::SetTarget(Transform* t) {
    // A null transform leaves the previous target and interactable in place.
    if (!t) return;
    AgentInteractable* i = t->gameObject()->GetComponent<AgentInteractable>();
    target = i ? i->interactionPoint() : t->GetPosition();
    interactable = t;
    targetDirty = true;
}

void MainCharacterController::AgentControlledMoveState::DelayedEnable(const DayCycleEvent::Context&) { frozen = false; }

void MainCharacterController::AgentControlledMoveState::OnEnter(Context&) {
    // Forgetting the selection lets an interactable still under the pointer be highlighted afresh
    // on the next input pass. Clearing targetDirty drops a destination that was not yet handed to
    // the agent.
    currentlySelected.Reset();
    currentlyMovingTo.Reset();
    isActiveState = true;
    targetDirty = false;
}

void MainCharacterController::AgentControlledMoveState::OnLeave(Context& context) {
    if (NavMeshAgent* agent = context.navAgent.Get(); agent && agent->enabled()) agent->ResetPath();
    isActiveState = false;
}

// Returns true on every path, so this state never ends itself. Input is read before targetDirty is
// tested, so a click gets its destination in the same frame.
bool MainCharacterController::AgentControlledMoveState::Update(Context& context) {
    if (frozen) return true;
    UpdateInput();
    NavMeshAgent* agent = context.navAgent.Get();
    if (!agent) return true;
    if (targetDirty) {
        if (auto hit = NavSystem::FindNearestPoint(target, MaxNavMeshDistance, NavAreas::AllAreas)) {
            // The target is replaced by the point on the mesh because arrival is measured against
            // it. A click 0.3 off the mesh would otherwise leave a distance of 0.3, never below
            // ArrivalDistance. With no mesh point within 1 unit the agent keeps its former
            // destination.
            target = hit->position;
            agent->SetDestination(target);
        }
        targetDirty = false;
    }
    // Arrival needs all of these: path computed, remaining distance within the stopping distance,
    // no path left, no velocity, and less than 0.1 to the target.
    if (agent->pathPending()) return true;
    if (agent->remainingDistance() > agent->stoppingDistance || agent->hasPath()) return true;
    if (agent->velocity() != glm::vec3(0.0f)) return true;
    Transform* self = agent->transform();
    float distance = glm::distance(target, self->GetPosition());
    if (distance >= ArrivalDistance) return true;
    // Removes the last offset: stopping 0.05 short still ends exactly on the target.
    if (distance > 0.0f) agent->Warp(target);
    if (!interactable) return true;
    // The highlight is ended here because OnLeave does not do it.
    if (AgentInteractable* selected = currentlySelected.Get()) {
        selected->OnSelectEnd();
        currentlySelected.Reset();
    }
    // Identity stays in use when the target has no AgentInteractable and lies at the artist's own
    // position, where there is no direction to normalize.
    glm::quat facing = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (auto* i = interactable->gameObject()->GetComponent<AgentInteractable>()) facing = i->GetInteractionRotation(self);
    else if (glm::vec3 d = interactable->GetPosition() - self->GetPosition(); glm::length(d) > 0.0f)
        facing = glm::quatLookAtLH(glm::normalize(d), glm::vec3(0.0f, 1.0f, 0.0f));
    context.stateMachine->PushObjective(std::make_shared<AgentStateSequence>(std::vector<AgentActionSystem::StatePtr>{
        std::make_shared<AgentTurnToMatchRotation>(facing),
        std::make_shared<AgentInteractionState>(interactable.Get()),
    }));
    // Cleared after the sequence has taken it; otherwise the artist, still at the target, would
    // start the same interaction again once this state resumes.
    interactable.Reset();
    return true;
}

// currentlySelected follows the pointer, while currentlyMovingTo is the interactable the artist
// has committed to by a click. Each commitment is announced with "OnAgentBeginInteract" and
// withdrawn with "OnAgentEndInteract" when a later click goes elsewhere.
void MainCharacterController::AgentControlledMoveState::UpdateInput() {
    Camera* camera = Camera::main();
    InputService* input = InputService::Instance();
    if (!camera || !input) return;
    Ray ray = camera->ScreenPointToRay(input->mousePosition());
    bool pressed = input->GetButtonDown("Fire1");
    UISystem* ui = UISystem::instance();
    bool overUI = ui && ui->IsPointerOverUI();
    auto hit = Physics::Raycast(ray, Physics::Infinity, LayerMask::GetMask({"Walkable", "Interactable"}));
    if (!hit) {
        if (!pressed) return;
        // A click that meets neither layer may still hit other objects, which are told through
        // "OnPlayerClick" unless the pointer is over the UI.
        if (auto any = Physics::Raycast(ray, Physics::Infinity, Physics::DefaultRaycastLayers); any && !overUI)
            any->gameObject()->SendMessage("OnPlayerClick");
        return;
    }
    AgentInteractable* c = hit->gameObject()->GetComponentInParent<AgentInteractable>();
    if (c != currentlySelected.Get()) {
        if (AgentInteractable* old = currentlySelected.Get()) old->OnSelectEnd();
        // An unavailable interactable is stored too, just not highlighted, so the click handling
        // below can tell it from bare floor. A floor hit gives null and ends the old highlight.
        currentlySelected = c;
        if (c && c->IsInteractable()) c->OnSelectBegin();
    }
    if (!pressed || overUI) return;
    AgentInteractable* selected = currentlySelected.Get();
    // This comes before the IsInteractable test because a painting slot already counts as taken
    // after its begin message. A repeated click only renews the destination and sends no second
    // begin.
    if (selected && selected == currentlyMovingTo.Get()) {
        targetDirty = true;
        return;
    }
    // Clicking something unavailable keeps the current commitment: walking to painting A and
    // clicking occupied painting B leaves A reserved, and the method returns below.
    if (AgentInteractable* moving = currentlyMovingTo.Get(); moving && (!selected || selected->IsInteractable())) {
        moving->gameObject()->SendMessage("OnAgentEndInteract");
        currentlyMovingTo.Reset();
    }
    if (!selected) {
        target = hit->point;
        interactable.Reset();
        targetDirty = true;
        return;
    }
    if (!selected->IsInteractable()) return;
    currentlyMovingTo = selected;
    SetTarget(selected->transform());
    selected->gameObject()->SendMessage("OnAgentBeginInteract");
}

// --- interaction state ---------------------------------------------------------------------

namespace {
void MainCharacterSetObstacle(AgentActionSystem::State::Context& context, bool on) {
    if (!context.stateMachine) return;
    if (auto* obstacle = context.stateMachine->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(on);
}
} // namespace

void MainCharacterController::AgentInteractionState::OnEnter(Context& context) {
    tick = 0;
    MainCharacterSetObstacle(context, true);
    if (NavMeshAgent* agent = context.navAgent.Get()) agent->SetEnabled(false);
    if (!interacted_ && interactable && context.stateMachine) {
        // Set before the message goes out, so entering this state again only re-enters the queue.
        interacted_ = true;
        AgentInteractionContext iContext{context.stateMachine->transform(), actionQueue};
        // Sent before the queue is entered, so the states the interactable adds are already in it.
        interactable->gameObject()->SendMessage("OnAgentInteract", iContext);
    }
    actionQueue->OnEnter(context);
}

bool MainCharacterController::AgentInteractionState::Update(Context& context) {
    // Once finished is set, the short circuit stops further queue updates. The end is left to
    // LateUpdate, so this returns true regardless.
    finished = finished || !actionQueue->Update(context);
    return true;
}

bool MainCharacterController::AgentInteractionState::FixedUpdate(Context& context) {
    finished = finished || !actionQueue->FixedUpdate(context);
    return true;
}

bool MainCharacterController::AgentInteractionState::LateUpdate(Context& context) {
    finished = finished || !actionQueue->LateUpdate(context);
    if (!finished) return true;
    MainCharacterSetObstacle(context, false);
    // Counted from 0: five calls raise tick to 5 and keep the state, the sixth returns false. The
    // obstacle is off from the first of them, while the agent returns only in OnLeave.
    if (tick <= 4) {
        ++tick;
        return true;
    }
    return false;
}

void MainCharacterController::AgentInteractionState::OnLeave(Context& context) {
    actionQueue->OnLeave(context);
    if (NavMeshAgent* agent = context.navAgent.Get()) agent->SetEnabled(true);
}

} // namespace bm
