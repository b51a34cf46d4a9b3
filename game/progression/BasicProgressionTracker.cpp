/*
 * Watches the fame with two factions and, once a target is met, turns the gallery over to a
 * visiting critic. OnFameUpdate sets a win flag and CallCritic starts CriticSequence, a routine
 * spread over many frames: it picks a painting, stills the customers, waits for the main character
 * and spawns the visitor. The visitor's OnOpenReview event then starts ProgressRoutine, which
 * shows the win panel and a notification card. If no visitor can be brought in, ReleaseGallery
 * opens the gallery again. chosenSlot carries the choice from ChooseSlot to the visitor.
 */
#include "game/progression/BasicProgressionTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/agents/AIAgentStorage.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AgentInteractable.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/Exit.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/MainCharacterController.h"
#include "game/agents/ProgressionAgentController.h"
#include "game/audio/MusicManager.h"
#include "game/painting/Painting.h"
#include "game/progression/DayCycle.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/state/Player.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"
#include "game/ui/WinUI.h"

namespace bm {

BM_REGISTER_COMPONENT(BasicProgressionTracker, ProgressionTracker) {
    t.Field("loseSceneName", &BasicProgressionTracker::loseSceneName);
    t.Field("progressSprite", &BasicProgressionTracker::progressSprite);
    t.Field("victoryProgressSprite", &BasicProgressionTracker::victoryProgressSprite);
    t.Field("fameForProgression", &BasicProgressionTracker::fameForProgression);
    t.Field("faction1", &BasicProgressionTracker::faction1);
    t.Field("faction2", &BasicProgressionTracker::faction2);
    t.Field("agentName", &BasicProgressionTracker::agentName);
    t.Field("hasWon", &BasicProgressionTracker::hasWon);
    t.Field("useTwoAgents", &BasicProgressionTracker::useTwoAgents);
    t.Field("agentNameAdditional", &BasicProgressionTracker::agentNameAdditional);
    t.Field("notificationText", &BasicProgressionTracker::notificationText, TranslateableAttribute{});
    t.Field("hasWonAdditional", &BasicProgressionTracker::hasWonAdditional);
    t.Field("agentSpawner", &BasicProgressionTracker::agentSpawner);
    t.Field("lost", &BasicProgressionTracker::lost);
}

namespace {
constexpr float TrackerLoadFactor = 0.35f;

Exit* TrackerFindExit() {
    GameObject* go = GameObject::FindWithTag("Exit");
    return go ? go->GetComponent<Exit>() : nullptr;
}

// Every customer that still exists stands in its idle state.
bool AllIdle(const std::vector<Ref<AICustomerController>>& customers) {
    // A customer that no longer exists is passed over, so one destroyed during the wait cannot
    // hold it up. An empty list counts as idle.
    for (const Ref<AICustomerController>& c : customers)
        if (c && !c->isIdle) return false;
    return true;
}

bool MainCharacterIdle() {
    Player* player = Player::Instance();
    MainCharacterController* mc = player ? player->PlayerController.Get() : nullptr;
    // No player or no character counts as idle; otherwise CriticSequence would wait for someone
    // who is not there.
    return !mc || mc->isIdle();
}

bool HasVisitorTemplate(const AgentSpawner& spawner, const std::string& name) {
    const AIAgentStorage* storage = spawner.storage.Get();
    // Matches by prefix: for the name "Anna", an entry "Special.Anna2" counts as well as
    // "Special.Anna".
    const std::string prefix = "Special." + name;
    return storage && !storage->ListMatchingAgents([&](const std::string& n) { return n.starts_with(prefix); }).empty();
}

// Works on the player's list as it stands at the call. CriticSequence locks with logging;
// ReleaseGallery unlocks without it.
void SetInteractablesLocked(bool locked, bool logEach) {
    Player* player = Player::Instance();
    if (!player) return;
    for (const Ref<AgentInteractable>& ref : player->CurrentInteractables) {
        AgentInteractable* interactable = ref.Get();
        if (!interactable) continue;
        interactable->isLocked = locked;
        if (logEach) Log::Info("Locked {}", interactable->gameObject()->name);
    }
}
} // namespace

void BasicProgressionTracker::Start() {
    ProgressionTracker::Start();
    // Overrides a spawner set through the registered field with the one on this object, or with
    // none if there is no AgentSpawner here.
    agentSpawner.Reset(GetComponent<AgentSpawner>());
    if (Player* player = Player::Instance()) player->CurrentProgressionTracker.Reset(this);
    SubscribeLoseOnMoney(lost);
}

bool BasicProgressionTracker::IsFirstCriteriaMet() const {
    const Player* player = Player::Instance();
    return player && MeetsTarget(player->GetFame(faction1));
}

bool BasicProgressionTracker::IsSecondCriteriaMet() const {
    const Player* player = Player::Instance();
    return player && MeetsTarget(player->GetFame(faction2));
}

void BasicProgressionTracker::OnFameUpdate() {
    const Player* player = Player::Instance();
    if (!player || player->IsEndlessMode) return;
    if (useTwoAgents) {
        // The else-if brings at most one critic per call. If both targets are met at once, this
        // call answers for faction1 and the next fame update for faction2.
        if (!hasWon && IsFirstCriteriaMet()) {
            // Set before the critic is called, so a fame update that arrives while the routine is
            // still running does not start a second one.
            hasWon = true;
            Win();
        } else if (!hasWonAdditional && IsSecondCriteriaMet()) {
            hasWonAdditional = true;
            WinSecondary();
        }
        return;
    }
    // With a single agent either faction is enough, and both share hasWon, so reaching the second
    // target later calls nobody.
    if (!hasWon && (IsFirstCriteriaMet() || IsSecondCriteriaMet())) {
        hasWon = true;
        Win();
    }
}

void BasicProgressionTracker::Win() { CallCritic(agentName); }

void BasicProgressionTracker::WinSecondary() { CallCritic(agentNameAdditional); }

void BasicProgressionTracker::CallCritic(const std::string& name) {
    // The lock outlasts this method; when the visit fails, ReleaseGallery takes it off.
    if (UISystem* ui = UISystem::instance()) ui->locked = true;
    criticSequence = StartRoutine(CriticSequence(name));
    if (MusicManager* music = MusicManager::instance()) music->StopMusic();
}

void BasicProgressionTracker::Lose() {
    if (UISystem* ui = UISystem::instance()) ui->locked = true;
    SceneTransitioner::LoadScene(loseSceneName, TrackerLoadFactor);
    Time::timeScale = 0.5f;
}

// Returns the slots whose painting is present, ready and validly scored, in slot order. The result
// may be empty, which ChooseSlot answers by waiting.
std::vector<Ref<InteractablePainting>> BasicProgressionTracker::Candidates(const std::vector<Ref<InteractablePainting>>& slots) const {
    std::vector<Ref<InteractablePainting>> candidates;
    for (size_t i = 0; i < slots.size(); ++i) {
        InteractablePainting* slot = slots[i].Get();
        Painting* painting = slot ? slot->container.GetPainting() : nullptr;
        if (!painting) {
            Log::Warning("Painting in container at index: {} is null, skipping in selection", i);
            continue;
        }
        // Readiness is tested before the score is read. A painting that fails is left out of this
        // pass and can still qualify in a later frame.
        if (!painting->IsEvaluationReady()) {
            Log::Info("Painting at index: {} has not yet set up its evaluator", i);
            continue;
        }
        if (painting->score().valid) candidates.emplace_back(slot);
    }
    return candidates;
}

// The same tests as in Candidates, for one slot. A null slot gives false, so a slot that has been
// destroyed also leads to a new choice.
bool BasicProgressionTracker::HoldsValidPainting(const InteractablePainting* slot) {
    const Painting* painting = slot ? slot->container.GetPainting() : nullptr;
    return painting && painting->IsEvaluationReady() && painting->score().valid;
}

// Looks again once per frame until a candidate turns up, then leaves its pick in chosenSlot. slots
// is taken by value because the routine suspends and must own its list. attempts has to stay valid
// until the routine ends, as the local in CriticSequence does while it awaits this one.
Routine BasicProgressionTracker::ChooseSlot(std::vector<Ref<InteractablePainting>> slots, int* attempts) {
    std::vector<Ref<InteractablePainting>> candidates = Candidates(slots);
    while (candidates.empty()) {
        // Counts the empty passes: a painting found at the third look gives 2, one found at once
        // gives 0.
        ++*attempts;
        co_await NextFrame{};
        candidates = Candidates(slots);
    }
    Log::Info("Found {} paintings to select from", candidates.size());
    // The loop above ends with at least one candidate, so the range is not empty.
    chosenSlot = candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].Get() == chosenSlot.Get()) Log::Info("Selected painting at index: {}", i);
    co_await NextFrame{};
}

// The name is a copy, because the routine goes on after CallCritic has returned and a reference
// could outlive its string.
Routine BasicProgressionTracker::CriticSequence(std::string name) {
    Log::Info("Stopping time");
    if (DayCycle* day = DayCycle::instance()) day->paused = true;
    Log::Info("Finding Painting");
    co_await NextFrame{};

    // The list is a snapshot, so changes to the player's registry during the waits below do not
    // disturb it. Null entries are logged and left out.
    std::vector<Ref<InteractablePainting>> slots;
    if (Player* player = Player::Instance()) {
        const auto& registry = player->CurrentlyInteractiablePaintings;
        for (size_t i = 0; i < registry.size(); ++i) {
            if (registry[i]) slots.push_back(registry[i]);
            else Log::Error("Interactable painting at index: {} is null", i);
        }
    }
    co_await NextFrame{};

    int attempts = 0;
    co_await ChooseSlot(slots, &attempts);
    Log::Info("Critic found painting after {} attempts", attempts);
    Log::Info("Locking interactibles");
    SetInteractablesLocked(true, true);
    Log::Info("Stopping customer spawning");
    // Spawning stops before the customers are gathered below, so the spawner does not add one that
    // was never told to stay idle.
    if (AgentSpawner* spawner = agentSpawner.Get()) spawner->StopCustomerSpawning();
    co_await NextFrame{};

    Log::Info("Idling customers");
    std::vector<Ref<AICustomerController>> customers;
    for (AICustomerController* customer : FindObjectsOfType<AICustomerController>()) {
        // This requests idling; isIdle, which the wait below watches, tells when a customer has
        // got there.
        customer->stayIdle = true;
        customers.emplace_back(customer);
    }
    while (!AllIdle(customers)) co_await NextFrame{};

    Log::Info("Waiting for exit to be free");
    // The exit is looked up again after each frame, so the wait ends when it is unlocked and also
    // when it no longer exists.
    for (Exit* exit = TrackerFindExit(); exit && exit->locked; exit = TrackerFindExit()) co_await NextFrame{};
    while (!MainCharacterIdle()) co_await NextFrame{};

    // A customer may have bought the chosen painting while the gallery settled.
    while (!HoldsValidPainting(chosenSlot.Get())) {
        Log::Warning("The chosen slot lost its painting before the critic came; choosing again");
        // Uses the list taken at the start and goes on adding to the same attempts count. The loop
        // then tests the new choice too, since ChooseSlot lets a frame pass after choosing.
        co_await ChooseSlot(slots, &attempts);
    }

    Log::Info("Priming for critic");
    GameObject* lookTarget = GameObject::Create("LookTarget", gameObject()->scene());
    // The failure paths below go through this Ref, as the object may have been destroyed during a
    // wait.
    Ref<GameObject> lookRef(lookTarget);
    co_await NextFrame{};

    // Without a template to spawn, nobody would ever release the gallery: check before the
    // agents are held.
    AgentSpawner* spawner = agentSpawner.Get();
    if (!spawner || !HasVisitorTemplate(*spawner, name)) {
        Log::Error("Critic \"{}\" matches no visitor template; the gallery opens again", name);
        if (GameObject* go = lookRef.Get()) Object::Destroy(go);
        ReleaseGallery();
        co_return;
    }
    // Comes before the spawn, so the visitor is not among the agents present when they are held.
    PauseAllAgents(lookTarget ? lookTarget->transform() : nullptr);
    // The target waits at the spawn point until the visitor exists. Further down it is parented to
    // the visitor at zero offset, so the transform given to PauseAllAgents moves along with the
    // visitor.
    if (lookTarget) lookTarget->transform()->SetPosition(spawner->agentSpawnPoint());
    ProgressionAgentController* visitor = spawner->SpawnSpecial<ProgressionAgentController>(name);
    if (!visitor) {
        Log::Error("Critic \"{}\" could not be spawned as a progression visitor; the gallery opens again", name);
        if (GameObject* go = lookRef.Get()) Object::Destroy(go);
        co_await NextFrame{}; // the holds pushed above take their place first
        // Ends the objectives pushed by PauseAllAgents, which ReleaseGallery does not touch. The
        // failure path above needs no such step because nothing was held yet.
        for (AgentActionSystem* system : FindObjectsOfType<AgentActionSystem>()) system->StopCurrentObjective(true);
        ReleaseGallery();
        co_return;
    }
    // This routine ends soon after the spawn; the win continues when the visitor raises this
    // event. The arguments are moved on, as the new routine keeps its own copies.
    visitor->OnOpenReview.Add(
        [this](std::shared_ptr<Sprite> sprite, std::string nextLevel, WinUISetup setup) {
            StartRoutine(ProgressRoutine(std::move(sprite), std::move(nextLevel), std::move(setup)));
        },
        this);
    visitor->target = chosenSlot;
    if (lookTarget) {
        lookTarget->transform()->SetParent(visitor->transform(), false);
        lookTarget->transform()->localPosition = glm::vec3(0.0f);
    }
    Log::Info("Critic sequence");
}

// Lifts the holds on the day, the interactables, the customers, the spawner and the UI.
// Interactables end up unlocked whatever their state was before the critic was called.
void BasicProgressionTracker::ReleaseGallery() {
    if (DayCycle* day = DayCycle::instance()) day->paused = false;
    SetInteractablesLocked(false, false);
    for (AICustomerController* customer : FindObjectsOfType<AICustomerController>()) customer->stayIdle = false;
    if (AgentSpawner* spawner = agentSpawner.Get()) spawner->StartCustomerSpawning();
    if (UISystem* ui = UISystem::instance()) ui->locked = false;
}

Routine BasicProgressionTracker::ProgressRoutine(std::shared_ptr<Sprite> sprite, std::string nextLevel, WinUISetup setup) {
    Log::Info("---PROGRESS COROUTINE STARTED---");
    Log::Info("Sprite: {}", sprite ? sprite->name : std::string("null"));
    Log::Info("NextLevel: {}", nextLevel);
    Log::Info("winUISetup: {}", setup ? "set" : "null");

    UISystem* ui = UISystem::instance();
    WinUI* winUI = ui ? ui->GetPanel<WinUI>(UISystem::Panel::WIN_PANEL, false) : nullptr;
    // The callback keeps this Ref instead of the raw pointer, because it may run after the panel
    // has been destroyed.
    Ref<WinUI> winRef(winUI);
    const auto type = InformationInstance::NotificationType::Info;
    // Has two outcomes. With the win panel showing, it presses the panel's action button;
    // otherwise it opens the panel again and repeats the setup. setup is captured by value so that
    // it is still there after this routine has ended.
    auto onCancel = [this, winRef, setup] {
        Log::Info("Anon function start");
        Log::Info("Notification text: {}", notificationText);
        Log::Info("Information notification type: {}", type == InformationInstance::NotificationType::Info ? "Info" : "Other");
        Log::Info("Context image: {}", progressSprite ? progressSprite->name : std::string("null"));
        UISystem* system = UISystem::instance();
        WinUI* panel = winRef.Get();
        if (panel && panel->gameObject()->activeInHierarchy()) {
            if (Button* button = panel->actionButton()) button->onClick.Invoke();
        } else if (system) {
            system->PushPanelState(UISystem::Panel::WIN_PANEL);
            if (panel && setup) setup(panel);
        }
        Log::Info("Anon function end");
    };
    SpeechBubbleManager* speech = ui ? ui->speechManager.Get() : nullptr;
    InformationInstance* card = speech ? speech->CreateIndefiniteNotification(" ", notificationText, type, progressSprite, onCancel) : nullptr;

    // Subscribed before the panel is opened, so a completion is not missed.
    if (winUI) winUI->onComplete.Add([](WinUI* panel) { panel->Hide(); }, this);
    if (ui) ui->PushPanelState(UISystem::Panel::WIN_PANEL);
    // The setup runs after the push, in the same order as in the callback above.
    if (winUI && setup) setup(winUI);
    else if (!winUI) Log::Error("BasicProgressionTracker: no win panel in the UI; the review cannot be shown");

    if (card) {
        // The card runs its own sequence and this routine checks it once per frame, so the end is
        // logged after the card has finished. The win panel is already open by then and does not
        // wait for it.
        RoutineHandle sequence = card->StartRoutine(card->PlaySequence(nullptr));
        while (sequence.IsRunning()) co_await NextFrame{};
    }
    Log::Info("---PROGRESS COROUTINE ENDED---");
}

} // namespace bm
