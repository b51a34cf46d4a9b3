/*
 * Drives a customer from the entrance to the way out. Start gives the action system an idle state
 * and, over it, the entrance routine. Idle then pushes visits to paintings, walks to idle spots
 * and, when the persona's excitement is below zero, the way home. A visit is judged when it is
 * created; its observing state shows a bid card or a refusal, and an accepted bid pushes the sale.
 * Excitement is the value that ties these together: time and finding no painting lower it,
 * evaluations change it.
 */
#include "game/agents/AICustomerController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Sprite.h"
#include "game/agents/AICustomerPersona.h"
#include "game/audio/CustomerSoundPlayer.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentAnimator.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/AgentEmptyState.h"
#include "game/agents/AgentPlayAnimationState.h"
#include "game/agents/AgentTurnToFaceState.h"
#include "game/agents/Exit.h"
#include "game/agents/IdleSpotSelector.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/InteractableRegister.h"
#include "game/agents/NavPath.h"
#include "game/agents/TurnMath.h"
#include "game/economy/PlayerEconomy.h"
#include "game/localisation/TranslationStore.h"
#include "game/painting/Painting.h"
#include "game/platform/AppRateHinter.h"
#include "game/platform/SteamIntegration.h"
#include "game/progression/ActManager.h"
#include "game/state/Player.h"
#include "game/ui/BidInstance.h"
#include "game/ui/SpeechBubbleInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bm {

BM_REGISTER_COMPONENT(AICustomerController, Behaviour) {
    t.Field("bellSource", &AICustomerController::bellSource);
    t.Field("excitementFromPainting", &AICustomerController::excitementFromPainting);
    t.Field("speechBubbleTransform", &AICustomerController::speechBubbleTransform);
    t.Field("stayIdle", &AICustomerController::stayIdle);
    // Registered as a message, so the day's end reaches this handler by name.
    t.Message("OnDayOver", &AICustomerController::OnDayOver);
}

namespace {

Exit* CustomerFindExit() {
    GameObject* go = GameObject::FindWithTag("Exit");
    return go ? go->GetComponent<Exit>() : nullptr;
}

SpeechBubbleManager* CustomerSpeech() {
    UISystem* ui = UISystem::instance();
    return ui ? ui->speechManager.Get() : nullptr;
}

InteractablePainting* CustomerSlotOf(Transform* slot) { return slot ? slot->gameObject()->GetComponent<InteractablePainting>() : nullptr; }

// The layout is known only at run time, so a bad placeholder shows up as an exception here. The
// fallback joins the plain values: "Sunset" and 120 give "Sunset 120".
std::string CustomerFormatSale(const std::string& layout, const std::string& name, int32_t price) {
    try {
        return fmt::format(fmt::runtime(layout), name, price);
    } catch (const fmt::format_error&) {
        Log::WarningOnce("AICustomerController: the sale text \"{}\" does not format", layout);
        return fmt::format("{} {}", name, price);
    }
}

} // namespace

// --- the controller ------------------------------------------------------------------------------

std::string AICustomerController::ShortName(const std::string& qualified) {
    // "Customer.Pleb.Gus" gives "Gus"; a name without a dot comes back unchanged.
    const size_t dot = qualified.rfind('.');
    return dot == std::string::npos ? qualified : qualified.substr(dot + 1);
}

std::string AICustomerController::DisplayName() const {
    // Relies on Start having shortened the object's name: "Gus" looks up "Customer.Gus.name". In
    // other languages the short name itself is shown.
    const std::string& name = gameObject()->name;
    if (TranslationStore* store = TranslationStore::Instance(); store && store->currentKey() == "ja-jp")
        return (*store)["Customer." + name + ".name"];
    return name;
}

// The context holds a plain pointer to this controller and lambdas that capture it, so a state
// with a copy must not use it after the controller is gone.
AICustomerController::AIContext AICustomerController::MakeContext() {
    return AIContext{this, agentPersona.Get(), [this] { return GetPainting(); }, [this](Transform* slot) { return EvaluatePainting(slot); }};
}

void AICustomerController::Start() {
    // The full name has to be saved before the object is renamed; afterwards only qualifiedName
    // still tells the customer's category.
    qualifiedName = gameObject()->name;
    gameObject()->name = ShortName(qualifiedName);
    agentActionSystem = GetComponent<AgentActionSystem>();
    agentPersona = GetComponent<AICustomerPersona>();
    AIContext context = MakeContext();
    if (AgentActionSystem* system = agentActionSystem.Get()) {
        // Idle goes in first so that it lies beneath the entrance and takes over when that ends.
        // CurrentStateName also counts on exactly these two objectives being present during the
        // entrance.
        system->PushObjective(std::make_shared<IdleState>(context));
        system->PushObjective(std::make_shared<AgentCoroutineState>([this](State::Context&) { return Enter(); }));
    } else {
        Log::Error("AICustomerController on {}: no AgentActionSystem", gameObject()->name);
    }
    if (Player* p = Player::Instance()) p->CurrentlyActiveCustomers.push_back(Ref<AICustomerController>(this));
}

void AICustomerController::Update() {
    // Excitement drains by 0.03 a second, so 0.3 lasts ten seconds if nothing adds to it.
    if (AICustomerPersona* persona = agentPersona.Get()) persona->excitement -= 0.03f * Time::deltaTime;
}

void AICustomerController::OnDestroy() {
    // Drops this customer's entry and, in the same pass, references whose customer is already
    // gone.
    if (Player* p = Player::Instance())
        std::erase_if(p->CurrentlyActiveCustomers, [this](const Ref<AICustomerController>& r) { return !r || r.Get() == this; });
}

void AICustomerController::OnDayOver() {
    // Puts excitement far below zero. The customer does not turn around at once: the idle state
    // acts on the value at its next check.
    if (AICustomerPersona* persona = agentPersona.Get()) persona->excitement = -5000.0f;
}

float AICustomerController::BubbleLifetime(const std::string& dialogue) {
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    const auto characters = std::count_if(dialogue.begin(), dialogue.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // The time grows with the text from a base of 6: 28 characters give 28 * 2.7 / 14 + 6 = 11.4,
    // an empty text gives 6.
    return static_cast<float>(characters) * 2.7f / 14.0f + 6.0f;
}

float AICustomerController::Sway(int a, float b, float c, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    return std::sin(pi * c * std::sin(pi * b * std::sin(pi * static_cast<float>(a) * t)));
}

Routine AICustomerController::Enter() {
    // Held as a Ref because the exit may be destroyed while this routine waits. With no exit the
    // customer walks in without waiting.
    Ref<Exit> exit(CustomerFindExit());
    while (exit && exit->locked) co_await NextFrame{};
    // Nothing suspends between the end of the wait and this line, so two customers waiting for the
    // same exit cannot both take it.
    if (exit) exit->locked = true;
    // Set by hand, because AgentAnimator is switched off while Walk moves the customer.
    if (Animator* animator = GetComponentInChildren<Animator>())
        if (NavMeshAgent* nav = GetComponent<NavMeshAgent>()) animator->SetFloat("Speed", nav->speed);
    if (AgentAnimator* a = GetComponent<AgentAnimator>()) a->SetEnabled(false);
    if (AgentActionSystem* s = agentActionSystem.Get()) s->SetEnabled(false);
    co_await Walk(false);
    // Components are fetched again after the wait, since they may have been removed in the
    // meantime.
    if (AgentActionSystem* s = agentActionSystem.Get()) s->SetEnabled(true);
    if (NavMeshAgent* nav = GetComponent<NavMeshAgent>()) nav->SetEnabled(true);
    if (AgentAnimator* a = GetComponent<AgentAnimator>()) a->SetEnabled(true);
    if (exit) exit->locked = false;
}

Routine AICustomerController::Leave() {
    if (AgentAnimator* a = GetComponent<AgentAnimator>()) a->SetEnabled(false);
    if (AgentActionSystem* s = agentActionSystem.Get()) s->SetEnabled(false);
    NavMeshAgent* nav = GetComponent<NavMeshAgent>();
    // With the agent disabled, Walk sets the transform directly instead of warping. It is not
    // enabled again here: ExitState destroys the object when it is left.
    if (nav) nav->SetEnabled(false);
    if (Animator* animator = GetComponentInChildren<Animator>(); animator && nav) animator->SetFloat("Speed", nav->speed);
    co_await Walk(true);
    if (AgentActionSystem* s = agentActionSystem.Get()) s->SetEnabled(true);
    if (AgentAnimator* a = GetComponent<AgentAnimator>()) a->SetEnabled(true);
}

// Moves the customer along the act manager's NavPath at the agent's speed, forwards to enter and
// reversed to leave. Without an act manager or a path there are no points, and the routine ends
// with the customer where it stood.
Routine AICustomerController::Walk(bool reverse) {
    std::vector<glm::vec3> points;
    if (ActManager* act = ActManager::inst())
        if (auto* path = act->GetComponentInChildren<agents::NavPath>())
            for (const Ref<Transform>& w : path->path)
                if (Transform* t = w.Get()) points.push_back(t->GetPosition());
    if (reverse) std::reverse(points.begin(), points.end());
    // The upper bound of the integer range is excluded, so this is 1, 2 or 3. The three values are
    // drawn once per walk and give each walk its own sway.
    const int a = Random::Range(1, 4);
    const float b = Random::Range(0.1f, 0.8f);
    const float c = Random::Range(0.1f, 1.5f);
    NavMeshAgent* nav = GetComponent<NavMeshAgent>();
    const float speed = nav ? nav->speed : 0.0f;
    // No speed, no walk: segments of zero length or speed would never end.
    if (!(speed > 0.0f)) co_return;
    float totDist = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) totDist += glm::distance(points[i - 1], points[i]);
    const double epoch = Time::time;
    glm::vec3 last = transform()->GetPosition();
    for (const glm::vec3& v : points) {
        const float dist = glm::distance(last, v);
        // A point at the current position is passed over, as the divisions by `dist` below need a
        // length above zero. The customer can already be standing on the first point.
        if (!(dist > 0.0f)) {
            last = v;
            continue;
        }
        // Turns seconds into a share of this leg: speed 1.5 over a length of 3 gives 0.5 a second,
        // so the leg takes two seconds.
        const float timeScale = speed / dist;
        const double start = Time::time;
        const glm::vec3 dir = (v - last) / dist;
        // Horizontal and at right angles to the leg, so the sway shifts the customer sideways, by
        // at most 0.13, and never up or down.
        const glm::vec3 side = glm::cross(dir, glm::vec3(0.0f, 1.0f, 0.0f));
        for (;;) {
            const float elapsed = static_cast<float>(Time::time - start) * timeScale;
            // A finished leg hands over to the next one without waiting a frame, so the walk does
            // not pause at the points.
            if (elapsed >= 1.0f) break;
            // Measured from the start of the whole walk, not of the leg, so the sway pattern does
            // not begin anew at every point.
            const float t = totDist > 0.0f ? static_cast<float>(Time::time - epoch) * speed / totDist : 0.0f;
            const glm::vec3 p = glm::mix(last, v, elapsed) + side * Sway(a, b, c, t) * 0.13f;
            NavMeshAgent* agent = GetComponent<NavMeshAgent>();
            // An active agent is warped so that it and the transform stay together. If it is
            // missing, disabled or refuses the position, the transform is set directly.
            if (!agent || !agent->enabled() || !agent->Warp(p)) transform()->SetPosition(p);
            if (glm::quat look; turn::FlatLookRotation(v - last, look)) transform()->SetRotation(look);
            co_await NextFrame{};
        }
        last = v;
    }
}

// Picks at random among the paintings this customer has not yet chosen and returns the slot's
// transform, or null if none is left. The call has side effects: it either records the choice or
// lowers excitement.
Transform* AICustomerController::GetPainting() {
    std::vector<InteractablePainting*> slots = FindObjectsOfType<InteractablePainting>();
    if (slots.empty()) {
        Log::Error("Could not find any paintings when selecting");
        return nullptr;
    }
    std::vector<InteractablePainting*> candidates;
    for (size_t i = 0; i < slots.size(); ++i) {
        InteractablePainting* slot = slots[i];
        if (!slot) {
            Log::Error("Painting at index: {} is null", i);
            continue;
        }
        Painting* p = slot->container.GetPainting();
        // The score must be ready and valid here because creating the visit evaluates the painting
        // straight away.
        if (!p || !slot->IsInteractable() || !p->IsEvaluationReady() || !p->score().valid) continue;
        // Keeps the painting's id, not the slot's: a new painting in a known slot can be chosen,
        // while one moved to another slot is not chosen twice.
        if (std::find(paintingsLookedAt.begin(), paintingsLookedAt.end(), p->GetInstanceID()) != paintingsLookedAt.end()) continue;
        candidates.push_back(slot);
    }
    if (candidates.empty()) {
        // Finding nothing costs as much excitement as a little over three seconds of waiting (0.1
        // / 0.03), so a customer with nothing left to see goes home sooner.
        if (AICustomerPersona* persona = agentPersona.Get()) persona->excitement -= 0.1f;
        return nullptr;
    }
    InteractablePainting* chosen = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    // Recorded at the choice, not after the viewing, so a visit that is cut short is not tried
    // again.
    paintingsLookedAt.push_back(chosen->container.GetPainting()->GetInstanceID());
    return chosen->transform();
}

AICustomerController::EvaluationResult AICustomerController::EvaluatePainting(Transform* slot) {
    EvaluationResult result;
    InteractablePainting* s = CustomerSlotOf(slot);
    Painting* painting = s ? s->container.GetPainting() : nullptr;
    AICustomerPersona* persona = agentPersona.Get();
    // Without a painting or a persona the default result is returned and excitement is left alone.
    if (!painting || !persona) return result;
    result = persona->EvaluatePainting(painting->score());
    // A painting worth buying counts ten times as much as another: with excitementFromPainting at
    // 0.5 it adds 1.0 instead of 0.1.
    persona->excitement += excitementFromPainting * (result.buying ? 2.0f : 0.2f);
    return result;
}

std::string AICustomerController::CurrentStateName() const {
    AgentActionSystem* system = agentActionSystem.Get();
    State* s = system ? system->CurrentState() : nullptr;
    if (!s) return "None";
    if (dynamic_cast<IdleState*>(s)) return "Idle";
    if (dynamic_cast<GoHomeState*>(s)) return "GoHome";
    if (dynamic_cast<ExitState*>(s)) return "Exit";
    // LookAtState is itself an AgentStateSequence, so it has to be tested before the general
    // sequence below, or a visit would be reported as "Purchase".
    if (auto* look = dynamic_cast<LookAtState*>(s)) {
        if (look->stateList.empty()) return "LookAt";
        // The visit's present step is read from the front of its list.
        State* head = look->stateList.front().get();
        if (dynamic_cast<AgentMoveToState*>(head)) return "LookAt/MoveTo";
        if (dynamic_cast<AgentTurnToFaceState*>(head)) return "LookAt/TurnToFace";
        if (dynamic_cast<ObservePaintingState*>(head)) return "LookAt/Observe";
        return "LookAt";
    }
    if (dynamic_cast<AgentStateSequence*>(s)) return "Purchase";
    if (dynamic_cast<AgentMoveToState*>(s)) return "MoveTo";
    if (dynamic_cast<AgentEmptyState*>(s)) return "Empty";
    // Two objectives mean the entrance routine over the idle state, as Start left them; with
    // another count it is reported as a plain routine.
    if (dynamic_cast<AgentCoroutineState*>(s)) return system->objectives.size() == 2 ? "Entrance" : "Routine";
    return "Other";
}

Transform* AICustomerController::CurrentLookTarget() const {
    AgentActionSystem* system = agentActionSystem.Get();
    if (!system) return nullptr;
    // Searches all objectives, not just the current one, so the target is still reported while a
    // purchase lies over the visit.
    for (const auto& s : system->objectives)
        if (auto* look = dynamic_cast<LookAtState*>(s.get())) return look->target.Get();
    return nullptr;
}

// --- idle ----------------------------------------------------------------------------------------

void AICustomerController::IdleState::OnEnter(Context&) {
    aiContext.aiController->isIdle = true;
    // A new pause is drawn each time the state is entered, so customers do not act in step.
    wait = Random::Range(0.3f, 1.0f);
}

void AICustomerController::IdleState::OnLeave(Context&) { aiContext.aiController->isIdle = false; }

bool AICustomerController::IdleState::Update(Context&) {
    // Only counts down; LateUpdate acts once the pause is over.
    wait -= Time::deltaTime;
    return true;
}

bool AICustomerController::IdleState::LateUpdate(Context& context) {
    AICustomerController* controller = aiContext.aiController;
    // stayIdle holds back everything below, the way home included.
    if (controller->stayIdle) return true;
    if (wait <= 0.0f) {
        // The range yields 0 or 1, so looking at a painting and walking to a spot are equally
        // likely.
        if (Random::Range(0, 2) == 1) {
            Transform* slot = aiContext.getLookableFunc();
            InteractablePainting* s = CustomerSlotOf(slot);
            // A null slot from GetPainting ends up here as well, since CustomerSlotOf passes null
            // on. LookAtState reads the slot in its constructor and must not be given null.
            if (!s || !s->container.hasPainting()) context.stateMachine->PushObjective(std::make_shared<AgentEmptyState>());
            else context.stateMachine->PushObjective(std::make_shared<LookAtState>(slot, aiContext));
        } else {
            IdleSpotSelector* selector = controller->GetComponent<IdleSpotSelector>();
            // Without a selector the goal is the customer's own position, so it stays where it is.
            glm::vec3 spot = selector ? selector->GetSpot() : controller->transform()->GetPosition();
            context.stateMachine->PushObjective(std::make_shared<AgentMoveToState>(spot));
        }
    }
    // Checked whether or not the pause is over. A locked exit only postpones leaving: no state is
    // pushed, and the next late update looks again.
    if (aiContext.aiPersona && aiContext.aiPersona->excitement < 0.0f)
        if (Exit* exit = CustomerFindExit(); exit && !exit->locked) context.stateMachine->PushObjective(std::make_shared<GoHomeState>());
    return true;
}

// --- going home ----------------------------------------------------------------------------------

AICustomerController::GoHomeState::GoHomeState() {
    GameObject* go = GameObject::FindWithTag("Exit");
    exit = go ? go->GetComponent<Exit>() : nullptr;
    // Locked in the constructor, not on entering, so another customer whose check comes later in
    // the same frame already finds the exit taken.
    if (Exit* e = exit.Get()) e->locked = true;
    moveState = std::make_shared<AgentMoveToState>(go ? go->transform()->GetPosition() : glm::vec3(0.0f));
}

void AICustomerController::GoHomeState::OnEnter(Context& context) { moveState->OnEnter(context); }

bool AICustomerController::GoHomeState::Update(Context& context) {
    // `finished` keeps its value once set, and the short circuit then stops calling the move
    // state, which has reported its end. All three updates feed this flag; LateUpdate alone acts
    // on it.
    finished = finished || !moveState->Update(context);
    return true;
}

bool AICustomerController::GoHomeState::FixedUpdate(Context& context) {
    finished = finished || !moveState->FixedUpdate(context);
    return true;
}

bool AICustomerController::GoHomeState::LateUpdate(Context& context) {
    finished = finished || !moveState->LateUpdate(context);
    if (!finished) return true;
    // The walk out is pushed before this state ends by returning false.
    context.stateMachine->PushObjective(std::make_shared<ExitState>());
    return false;
}

void AICustomerController::GoHomeState::OnLeave(Context& context) {
    moveState->OnLeave(context);
    // Gives back the lock taken in the constructor, so a customer waiting in Enter can come in.
    if (Exit* e = exit.Get()) e->locked = false;
}

// --- the walk out --------------------------------------------------------------------------------

Routine AICustomerController::ExitState::Coroutine(Context& context) {
    auto* controller = context.stateMachine->GetComponent<AICustomerController>();
    if (!controller) co_return;
    // Started on the controller because Leave switches the action system off for the length of the
    // walk.
    RoutineHandle walk = controller->StartRoutine(controller->Leave());
    co_await walk;
}

// Tied to leaving the state and not to the end of the walk, so the customer is also removed when
// the coroutine returned early.
void AICustomerController::ExitState::OnLeave(Context& context) { Object::Destroy(context.stateMachine->gameObject()); }

// --- looking at a painting -----------------------------------------------------------------------

AICustomerController::LookAtState::LookAtState(Transform* slot, const AIContext& context) : AgentStateSequence({}) {
    // Plans the whole visit at once: a standing point 0.8 to 1.7 in front of the slot, up to 18
    // degrees to either side, then the list of steps. For a slot at (0, 1.5, 0) whose Forward is
    // +Z, an angle of 0 and a distance of 1 give (0, 1.5, -1).
    const glm::vec3 slotPos = slot->GetPosition();
    const float angle = Random::Range(-18.0f, 18.0f);
    // A slot faces the room along its -Z (a picture's visible side), so that is its front.
    const glm::vec3 dir = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)) * -slot->Forward();
    const glm::vec3 vantage = slotPos + dir * Random::Range(0.8f, 1.7f);
    auto release = std::make_shared<AgentCustomState>();
    // Returning false ends this step at its first late update; its real work is done in onLeave.
    release->onLateUpdate = CommandB{[](State::Context&, const std::any&) { return false; }, {}};
    // A Ref, since the slot may be destroyed before the visit reaches its last step.
    Ref<Transform> slotRef(slot);
    release->onLeave = Command{[slotRef](State::Context&, const std::any&) {
                                   Log::Info("Agent_EndingInteraction");
                                   if (Transform* s = slotRef.Get()) s->gameObject()->SendMessage("OnAgentEndInteract");
                               },
                               {}};
    // The order is walk, turn, observe, pause, release. Release stands last so that
    // OnAgentEndInteract follows the viewing, as the counterpart of the OnAgentBeginInteract sent
    // below.
    stateList = {std::make_shared<AgentMoveToState>(vantage), std::make_shared<AgentTurnToFaceState>(slotPos),
                 std::make_shared<ObservePaintingState>(slot, context), std::make_shared<AgentEmptyState>(), release};
    target = slot;
    // Sent while the visit is being created, so the slot hears of it before the customer sets out.
    slot->gameObject()->SendMessage("OnAgentBeginInteract");
}

void AICustomerController::LookAtState::OnLeave(Context& context) {
    Log::Info("Agent_Left_LookAt_State");
    AgentStateSequence::OnLeave(context);
}

// --- observing: the verdict, the bid --------------------------------------------------------------

AICustomerController::ObservePaintingState::ObservePaintingState(Transform* slot, AIContext context) : aiContext(std::move(context)) {
    AICustomerController* controller = aiContext.aiController;
    speechBubbleTransform = controller->speechBubbleTransform;
    // The verdict is reached here, when the visit is planned, and the persona's excitement changes
    // with it. The coroutine later only presents this result.
    evalResult = aiContext.evaluatePaintingFunc(slot);
    Animator* animator = controller->GetComponentInChildren<Animator>();
    // The price is the bid as it stands when the purchase starts (set when this state is left).
    takeState_ = std::make_shared<TakePaintingState>(slot, aiContext, [bid = evalResult.bid] { return bid; }, evalResult.fameGain);
    auto hold = std::make_shared<AgentCustomState>();
    hold->onLateUpdate = CommandB{[](State::Context&, const std::any&) { return false; }, {}};
    // The purchase is prepared in advance: the animation, the taking of the painting, then a step
    // that ends at once. It runs only if OnLeave pushes it after an accepted bid.
    internalState = std::make_shared<AgentStateSequence>(std::vector<AgentActionSystem::StatePtr>{
        std::make_shared<AgentPlayAnimationState>("TakePainting", "TakePainting", animator),
        takeState_, hold});
    if (InteractablePainting* s = CustomerSlotOf(slot))
        if (Painting* p = s->container.GetPainting()) {
            // Read now, so the coroutine can show the picture without going back to the slot.
            paintingTexture = p->source();
            isPortrait = p->isPortrait;
        }
    if (aiContext.aiPersona) authorImage = aiContext.aiPersona->authorImage;
}

void AICustomerController::ObservePaintingState::OnEnter(Context& context) {
    // One viewing per state: uncovered again after an early leave, it is over.
    if (started_) {
        finished = true;
        return;
    }
    started_ = true;
    AgentCoroutineState::OnEnter(context);
}

// Records the rejection and withdraws the intent to buy, which keeps OnLeave from pushing the
// purchase. It is called for a declined card and for one still open when the state is left;
// `leftEarly` keeps both from happening for the same card.
void AICustomerController::ObservePaintingState::Refused() {
    if (aiContext.aiPersona && aiContext.aiPersona->faction == Faction::Hipster)
        if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->SetUserAchievement(SteamIntegration::Achivement::BManRejected);
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->IncrementRejections();
    evalResult.buying = false;
}

// Presents the verdict and waits until the card or bubble is done. It sells nothing itself: the
// card's callback stores the answer and the amount, and OnLeave acts on them.
Routine AICustomerController::ObservePaintingState::Coroutine(Context&) {
    AICustomerController* controller = aiContext.aiController;
    SpeechBubbleManager* speech = CustomerSpeech();
    const std::string dialogue = evalResult.dialogue.value_or("");
    Animator* animator = controller->GetComponentInChildren<Animator>();
    CustomerSoundPlayer* voice = controller->GetComponent<CustomerSoundPlayer>();
    if (evalResult.buying) {
        if (voice) voice->PlayPositiveSound();
        // The card may outlive the customer: its completion only writes while this state exists.
        std::weak_ptr<ObservePaintingState> self = std::static_pointer_cast<ObservePaintingState>(shared_from_this());
        BidInstance* card = speech ? speech->CreateTimedBid(controller->DisplayName(), dialogue, authorImage, paintingTexture, isPortrait, 36.0f,
                                                            evalResult.bid,
                                                            [self](BidInstance* c) {
                                                                auto state = self.lock();
                                                                if (!state) return false;
                                                                state->accepted = c->accepted;
                                                                // Haggling can change the amount, so the card's
                                                                // figure replaces the first offer; OnLeave uses it
                                                                // for both budget and price.
                                                                state->evalResult.bid = c->bidAmount;
                                                                return state->accepted;
                                                            })
                                   : nullptr;
        if (!card) {
            Log::Error("{}: no bid card could be made; the bid is dropped", controller->gameObject()->name);
            // Nobody can accept a bid without a card, so the intent is withdrawn. Refused is not
            // called, so this does not count as a rejection.
            evalResult.buying = false;
            co_return;
        }
        // Marks the card as open; OnLeave takes a live reference here to mean that the customer
        // left before an answer.
        bidCard = card;
        if (voice) {
            // The callbacks hold a Ref, not the pointer, since the card may still be there when
            // the customer's sound player is gone.
            Ref<CustomerSoundPlayer> sound(voice);
            card->OnHaggleFail.Add([sound] { if (CustomerSoundPlayer* v = sound.Get()) v->PlayNegativeSound(); }, voice);
            card->OnHaggleSuccess.Add([sound] { if (CustomerSoundPlayer* v = sound.Get()) v->PlayPositiveSound(); }, voice);
        }
        RoutineHandle life = card->StartRoutine(card->PlaySequence(speechBubbleTransform.Get()));
        co_await life;
        // Has to be cleared before the state ends, or OnLeave would take the finished card for an
        // open one and refuse a bid the player accepted.
        bidCard.Reset(nullptr);
        // OnLeave has already called Refused in this case; going on would count the rejection
        // twice.
        if (leftEarly) co_return;
        if (!accepted) {
            Refused();
            if (animator) animator->SetTrigger("Disgusted");
            if (CustomerSoundPlayer* v = controller->GetComponent<CustomerSoundPlayer>()) v->PlayNegativeSound();
            // Keeps the state alive for two more seconds, so the gesture can be seen before the
            // customer moves on.
            co_await Seconds{2.0f};
        }
    } else {
        if (animator) animator->SetTrigger("Disgusted");
        if (voice) voice->PlayNegativeSound();
        const float lifetime = BubbleLifetime(dialogue);
        SpeechBubbleInstance* bubble = speech ? speech->CreateTimedBubble(controller->DisplayName(), dialogue, lifetime, authorImage) : nullptr;
        // Without a bubble there is nothing to wait for, and the viewing ends at once.
        if (!bubble) co_return;
        bubble->SetPainting(paintingTexture, isPortrait);
        RoutineHandle life = bubble->StartRoutine(bubble->PlaySequence(speechBubbleTransform.Get()));
        co_await life;
    }
}

void AICustomerController::ObservePaintingState::OnLeave(Context& context) {
    if (BidInstance* card = bidCard.Get()) {
        // Left while the card is open: no purchase without the player's acceptance.
        leftEarly = true;
        card->Cancel();
        Refused();
        return;
    }
    // Both are needed: `buying` is cleared by a refusal or a missing card, and `accepted` is set
    // only by the card's callback.
    if (!evalResult.buying || !accepted) return;
    AICustomerPersona* persona = aiContext.aiPersona;
    if (persona) {
        persona->budget -= evalResult.bid;
        // Overspending is allowed once and ends the visit to the shop: a budget of 500 and a bid
        // of 620 leave -120, and the low excitement then sends the customer home.
        if (persona->budget < 0) persona->excitement = -1000.0f;
    }
    if (AICustomerController* controller = aiContext.aiController)
        if (CustomerSoundPlayer* voice = controller->GetComponent<CustomerSoundPlayer>()) voice->PlaycustomerBuySound();
    // Replaces the price captured in the constructor, which was the first offer: a bid that opened
    // at 100 and was raised to 130 is booked at 130. It must be set before the push, as
    // TakePaintingState reads it on entering.
    takeState_->price = [bid = evalResult.bid] { return bid; };
    context.stateMachine->PushObjective(internalState);
}

// --- the sale ------------------------------------------------------------------------------------

AICustomerController::TakePaintingState::TakePaintingState(Transform* slot, AIContext context, std::function<int32_t()> priceFunc, float gain)
    : AgentStateSequence({}), target(slot), aiContext(std::move(context)), price(std::move(priceFunc)), fameGain(gain) {}

// The whole sale happens in OnEnter, so the state ends at its first late update.
bool AICustomerController::TakePaintingState::LateUpdate(Context&) { return false; }

// Carries out the sale in one go: takes the painting from the slot, announces it, books money and
// fame, saves, and hands the painting to the customer. A slot that is gone ends it before anything
// is done.
void AICustomerController::TakePaintingState::OnEnter(Context&) {
    InteractablePainting* slot = CustomerSlotOf(target.Get());
    if (!slot) return;
    const int32_t amount = price();
    if (InteractableRegister* reg = FindObjectOfType<InteractableRegister>()) reg->gameObject()->BroadcastMessage("OnPaintingSold");
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) {
        steam->IncrementPaintingsSold();
        if (amount > 9000) steam->SetUserAchievement(SteamIntegration::Achivement::Earn9000OnPainting);
    }
    Painting* painting = slot->container.TakePainting();
    // The slot may have been emptied since the bid was accepted; then no money is booked and no
    // fame is gained.
    if (!painting) return;
    const std::string title = painting->score().name;
    if (SpeechBubbleManager* speech = CustomerSpeech()) {
        // A painting without a source picture still gets its notification, only without an image.
        std::shared_ptr<Sprite> picture = painting->source() ? Sprite::Create(painting->source()) : nullptr;
        if (InformationInstance* card = speech->CreateTimedNotification(speech->transactionTitle, CustomerFormatSale(speech->transactionText, title, amount),
                                                                        21.0f, InformationInstance::NotificationType::Info, picture, painting->isPortrait))
            card->StartRoutine(card->PlaySequenceThenDestroyTexture(nullptr));
    }
    if (AppRateHinter* hinter = AppRateHinter::Instance()) hinter->IncrementPaintingsMade();
    Player* player = Player::Instance();
    if (player && player->economy()) player->economy()->AddTransaction(amount, PlayerEconomy::SalesCategory, title);
    if (player && aiContext.aiPersona) {
        const float factor = aiContext.aiPersona->fameGainFactor;
        // The faction gets the full gain and the parent faction a fifth of it: fameGain 10 and
        // factor 1.5 give 30 and 6.
        player->AddFame(aiContext.aiPersona->faction, fameGain * factor * 2.0f);
        player->AddFame(aiContext.aiPersona->parentFaction, fameGain * 0.2f * factor * 2.0f);
    }
    // Kept outside the player object, so it grows by 0.1 with each sale even when there is no
    // player.
    Player::SetEndlessFame(Player::EndlessFame() + 0.1f);
    if (player) {
        if (painting->source()) player->AddHistoricalPainting(*painting->source(), painting->score(), painting->isPortrait);
        // Saved after the transaction, the fame and the history entry, so the save is made with
        // the sale complete.
        player->SaveGame();
    }
    // The buyer carries the painting off; it goes with them.
    Transform* carrier = aiContext.aiController->transform();
    // The old world position is not kept; the local position and rotation set below place the
    // painting relative to the customer.
    painting->transform()->SetParent(carrier, false);
    painting->transform()->localPosition = {0.0f, 1.05f, 0.38f};
    // A portrait painting gets the identity rotation (w comes first); a landscape one is turned by
    // LandscapeRotator.
    painting->transform()->localRotation = painting->isPortrait ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : Painting::LandscapeRotator;
    // With the target cleared, entering this state again returns at the first check, so the same
    // sale cannot be booked twice.
    target.Reset(nullptr);
}

} // namespace bm
