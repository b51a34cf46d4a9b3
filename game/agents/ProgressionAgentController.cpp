/*
 * Drives one visitor from its entrance to its review. Start takes the action system of its own
 * object and pushes a single sequence from BuildSequence, whose states call back into the routines
 * and methods here. The two wobbling walks switch the normal drivers off and write the transform
 * directly, while the steps between them use ordinary move and turn states. All data for the
 * review gathers in uiStyle, which Review fills and MakeSetup then copies into a callback that
 * outlives the visitor. The target must be set before Start, because the positions to walk to are
 * read there.
 */
#include "game/agents/ProgressionAgentController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AgentAnimator.h"
#include "game/agents/AgentCoroutineState.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/AgentInteractable.h"
#include "game/agents/AgentMoveToState.h"
#include "game/agents/AgentStateSequence.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/AgentTurnToMatchRotation.h"
#include "game/agents/Exit.h"
#include "game/agents/InteractablePainting.h"
#include "game/agents/NavPath.h"
#include "game/agents/WobblingWalk.h"
#include "game/audio/MusicControl.h"
#include "game/evaluation/CriticPaintingEvaluator.h"
#include "game/localisation/LanguageFileEntries.h"
#include "game/localisation/TranslationStore.h"
#include "game/painting/Painting.h"
#include "game/platform/DeviceDetector.h"
#include "game/progression/ActManager.h"
#include "game/progression/BasicProgressionTracker.h"
#include "game/progression/DayCycle.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/state/Player.h"
#include "game/ui/SpeechBubbleInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"
#include "game/ui/WinUI.h"

#include <algorithm>
#include <cctype>

namespace bm {

// Declares the key that Viewing looks up in the translation store; the two literals have to stay
// equal.
static const CodeTextKeys::Registrar criticNameKeys{"TheCritic.name"};

BM_REGISTER_COMPONENT(ProgressionAgentController, Behaviour) {
    t.Field("agentActionSystem", &ProgressionAgentController::agentActionSystem);
    t.Field("achievementToTrigger", &ProgressionAgentController::achievementToTrigger);
    t.Field("luaFile", &ProgressionAgentController::luaFile);
    t.Field("sprite", &ProgressionAgentController::sprite);
    t.Field("nextLevel", &ProgressionAgentController::nextLevel);
    t.Field("target", &ProgressionAgentController::target);
    t.Field("dialogues", &ProgressionAgentController::dialogues, TranslateableAttribute{});
    t.Field("uiStyle", &ProgressionAgentController::uiStyle, TranslateableAttribute{});
    t.Field("uiNextLevelButtonText", &ProgressionAgentController::uiNextLevelButtonText, TranslateableAttribute{});
    t.Field("twoOptions", &ProgressionAgentController::twoOptions);
    t.Field("secondaryNextLevel", &ProgressionAgentController::secondaryNextLevel);
    t.Field("uiSecondaryNextLevelButtonText", &ProgressionAgentController::uiSecondaryNextLevelButtonText, TranslateableAttribute{});
    t.Field("criticVoiceSource", &ProgressionAgentController::criticVoiceSource);
}

namespace {
// Second argument of each LoadScene call made by the review buttons, so both choices load with the
// same value.
constexpr float VisitorLoadFactor = 0.35f;

// Null when no object has the tag or the tagged one has no Exit; Entrance then walks in without a
// lock.
Exit* VisitorFindExit() {
    GameObject* go = GameObject::FindWithTag("Exit");
    return go ? go->GetComponent<Exit>() : nullptr;
}

// A state that runs `action` once and is done at its first late step.
AgentActionSystem::StatePtr OneShot(std::function<void()> action) {
    auto state = std::make_shared<AgentCustomState>();
    // The flag sits behind a shared_ptr because the lambda is not mutable and may be copied with
    // its command: all copies then see the same flag. It is set before the action runs, so the
    // action cannot be entered a second time.
    state->onLateUpdate = CommandB{[action = std::move(action), done = std::make_shared<bool>(false)](AgentActionSystem::State::Context&,
                                                                                                      const std::any&) {
                                       if (!*done) {
                                           *done = true;
                                           action();
                                       }
                                       return false;
                                   },
                                   {}};
    return state;
}
} // namespace

// Viewing does not wait for a bubble's duration, only for the delays. With these values the
// bubbles open at about 1 s and 4 s and the viewing ends at 6 s, so the visitor turns to leave
// while the second bubble still has about 3 s of its 5 s to go.
std::vector<ProgressionAgentDialogue> ProgressionAgentController::DefaultDialogues() {
    std::vector<ProgressionAgentDialogue> lines(3);
    lines[0].delay = 1.0f;
    lines[0].duration = 2.0f;
    lines[0].line = "...";
    lines[1].delay = 3.0f;
    lines[1].duration = 5.0f;
    lines[1].line = "I see.";
    lines[2].delay = 2.0f;
    lines[2].noDialogue = true;
    return lines;
}

// Copies the text and rewrites only complete tags with plain digits. With factor 1.8, "<size=33>"
// gives 59.4 and becomes "<size=59>", while "<size=12em>" and "<size=>" pass through unchanged.
std::string ProgressionAgentController::ScaleSizeTags(const std::string& text, float factor) {
    static constexpr std::string_view open = "<size=";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, open.size(), open) == 0) {
            size_t j = i + open.size();
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            // Needs at least one digit and a closing bracket right after the digits; otherwise the
            // text falls through and is copied one character at a time.
            if (j > i + open.size() && j < text.size() && text[j] == '>') {
                const std::string digits = text.substr(i + open.size(), j - i - open.size());
                const float scaled = static_cast<float>(std::stoll(digits)) * factor;
                out += open;
                out += std::to_string(static_cast<long long>(scaled));
                out += '>';
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Missing nodes are left out. An empty result is valid for both callers, since WobblingWalk
// returns at once for it and the sequence goes on.
std::vector<glm::vec3> ProgressionAgentController::EntranceNodes() {
    std::vector<glm::vec3> nodes;
    ActManager* act = ActManager::inst();
    auto* path = act ? act->GetComponentInChildren<agents::NavPath>() : nullptr;
    if (!path) {
        Log::Warning("ProgressionAgentController: no entrance path under the act manager; the walk is skipped");
        return nodes;
    }
    for (const Ref<Transform>& node : path->path)
        if (Transform* t = node.Get()) nodes.push_back(t->GetPosition());
    return nodes;
}

// Entrance and Leaving each call this in a pair, off before the wobbling walk and on after it,
// because an active driver would compete with the walk for the same body. Either component may be
// absent.
void ProgressionAgentController::SetDrivers(bool actionSystem, bool animationDriver) {
    if (AgentAnimator* driver = GetComponent<AgentAnimator>()) driver->SetEnabled(animationDriver);
    if (AgentActionSystem* system = agentActionSystem.Get()) system->SetEnabled(actionSystem);
}

// Takes the agent's configured speed, not its current movement, so the value also holds while the
// walk moves the transform without navigation.
void ProgressionAgentController::SetSpeedParameter() {
    NavMeshAgent* nav = GetComponent<NavMeshAgent>();
    if (Animator* animator = GetComponentInChildren<Animator>(); animator && nav) animator->SetFloat("Speed", nav->speed);
}

// Waits for the exit to be free, holds its lock during the walk in and frees it at the end. Exit
// is kept as a Ref and tested again after each wait, since it can be destroyed in between.
Routine ProgressionAgentController::Entrance() {
    Ref<Exit> exit(VisitorFindExit());
    while (exit && exit->locked) co_await NextFrame{};
    // Nothing suspends between the last check of the lock and this line, so two visitors waiting
    // on the same thread cannot both take it.
    if (exit) exit->locked = true;
    std::vector<glm::vec3> nodes = EntranceNodes();
    SetDrivers(false, false);
    SetSpeedParameter();
    NavMeshAgent* nav = GetComponent<NavMeshAgent>();
    const float speed = nav ? nav->speed : 0.0f;
    if (nav) nav->SetEnabled(false);
    co_await agents::WobblingWalk(Ref<Transform>(transform()), std::move(nodes), speed);
    SetDrivers(true, true);
    // Looked up again because the pointer from before the walk may no longer be valid after so
    // many frames.
    if (NavMeshAgent* agent = GetComponent<NavMeshAgent>()) agent->SetEnabled(true);
    if (exit) exit->locked = false;
}

// Plays the dialogues in order, with each delay counted from the moment the previous entry was
// handled.
Routine ProgressionAgentController::Viewing() {
    UISystem* ui = UISystem::instance();
    const TranslationStore* store = TranslationStore::Instance();
    // Only the "ja-jp" language takes the name from the store; all others, and a missing store,
    // use the fixed English name.
    const std::string author = store && store->currentKey() == "ja-jp" ? (*store)["TheCritic.name"] : std::string("The Critic");
    // Iterates over a copy that lives in the coroutine, so a change to the dialogues during a wait
    // cannot invalidate the loop.
    for (const ProgressionAgentDialogue& dialogue : std::vector<ProgressionAgentDialogue>(dialogues)) {
        co_await Seconds{dialogue.delay};
        // Skips the sound as well as the bubble; such an entry only lengthens the viewing.
        if (dialogue.noDialogue) continue;
        SpeechBubbleManager* speech = ui ? ui->speechManager.Get() : nullptr;
        SpeechBubbleInstance* bubble = speech ? speech->CreateTimedBubble(author, dialogue.line, dialogue.duration, sprite) : nullptr;
        if (bubble) {
            bubble->autoExpand = true;
            InteractablePainting* slot = target.Get();
            // Read anew for each bubble, as the slot may lose its painting during the viewing.
            if (Painting* painting = slot ? slot->container.GetPainting() : nullptr) bubble->SetPainting(painting->texture(), painting->isPortrait);
            Transform* anchor = transform()->Find("BubbleAnchor");
            // Started on the bubble and not awaited, so the next delay begins counting
            // immediately. Without a "BubbleAnchor" child the bubble is placed by the visitor's
            // own transform.
            bubble->StartRoutine(bubble->PlaySequence(anchor ? anchor : transform()));
        }
        if (dialogue.iSeeSound)
            if (AudioSource* voice = criticVoiceSource.Get()) voice->PlayOneShot(dialogue.iSeeSound);
    }
}

// Clears the lock and idle flags across the whole scene, not just those near the judged slot, so
// whatever else had set them is overridden too.
void ProgressionAgentController::ReleaseGallery() {
    Log::Info("Reenabling");
    for (AgentInteractable* interactable : FindObjectsOfType<AgentInteractable>()) interactable->isLocked = false;
    for (AICustomerController* customer : FindObjectsOfType<AICustomerController>()) customer->stayIdle = false;
    // The visitor's own system is left out: stopping its objective here would cut the sequence
    // before the leaving walk and the review.
    for (AgentActionSystem* system : FindObjectsOfType<AgentActionSystem>())
        if (system != agentActionSystem.Get()) system->StopCurrentObjective(true);
    if (InteractablePainting* slot = target.Get()) slot->isLocked = false;
}

// Music and customer spawning start before the walk, so the gallery is already filling while the
// visitor strolls out. Unlike Entrance, this takes no exit lock.
Routine ProgressionAgentController::Leaving() {
    Log::Info("LEAVING");
    if (MusicControl* music = FindObjectOfType<MusicControl>()) music->Start();
    if (ActManager* act = ActManager::inst())
        if (AgentSpawner* spawner = act->agentSpawner.Get()) spawner->StartCustomerSpawning();
    SetDrivers(false, false);
    std::vector<glm::vec3> nodes = EntranceNodes();
    // A path entered as A, B, C is left as C, B, A.
    std::reverse(nodes.begin(), nodes.end());
    NavMeshAgent* nav = GetComponent<NavMeshAgent>();
    if (nav) nav->SetEnabled(false);
    SetSpeedParameter();
    const float speed = nav ? nav->speed : 0.0f;
    co_await agents::WobblingWalk(Ref<Transform>(transform()), std::move(nodes), speed);
    // The navigation agent stays off, as no later state moves the visitor and Review, which comes
    // next, destroys it.
    SetDrivers(true, true);
}

// Finds the critic by script name and language and lets it judge the painting's score. Each
// failure is logged and yields an empty text, so Review can go on.
std::string ProgressionAgentController::Verdict() const {
    InteractablePainting* slot = target.Get();
    Painting* painting = slot ? slot->container.GetPainting() : nullptr;
    if (!painting) {
        Log::Warning("ProgressionAgentController: the judged slot holds no painting; the review opens without a verdict");
        return {};
    }
    const TranslationStore* store = TranslationStore::Instance();
    const std::string language = store ? store->currentKey() : std::string("en-gb");
    const Translation* primary = store ? store->PrimaryTranslation() : nullptr;
    std::string name = luaFile;
    // Removes each occurrence, not just a suffix, and searches from the start again after each
    // removal: "critic.lua" becomes "critic".
    for (size_t at = name.find(".lua"); at != std::string::npos; at = name.find(".lua")) name.erase(at, 4);
    // The last argument is the primary translation's key, or the current language again when there
    // is none.
    auto critic = CriticPaintingEvaluator::LoadCritic(name, language, primary ? primary->key : language);
    if (!critic) {
        Log::Error("ProgressionAgentController: {}", critic.message());
        return {};
    }
    return critic.value()->CalculateDialogue(painting->score());
}

// The order matters: uiStyle must be complete before MakeSetup copies it, and the event must be
// raised before the object is destroyed.
void ProgressionAgentController::Review() {
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->SetUserAchievement(achievementToTrigger);
    std::string text = Verdict();
    InteractablePainting* slot = target.Get();
    if (Painting* painting = slot ? slot->container.GetPainting() : nullptr) {
        uiStyle.painting = painting->source();
        uiStyle.isPortrait = painting->isPortrait;
    } else {
        // Clears a picture the style may already carry, so the panel does not show one that was
        // not judged.
        uiStyle.painting = nullptr;
    }
    if (DeviceDetector::CurrentPlatform() == DeviceDetector::Platform::Phone) text = ScaleSizeTags(text, PhoneSizeFactor);
    uiStyle.content = text;
    OnOpenReview.Invoke(sprite, nextLevel, MakeSetup());
    if (DayCycle* day = DayCycle::instance()) day->paused = false;
    Object::Destroy(gameObject());
}

// Everything is copied into locals and captured by value, never through this, because the buttons
// are pressed after Review has destroyed the visitor.
ProgressionAgentController::WinUISetup ProgressionAgentController::MakeSetup() const {
    const WinUIConfiguration style = uiStyle;
    const std::string first = nextLevel, second = secondaryNextLevel;
    const std::string firstText = uiNextLevelButtonText, secondText = uiSecondaryNextLevelButtonText;
    if (!twoOptions) {
        return [style, first, firstText](WinUI* ui) {
            // The condition is constantly true, so a single option does not depend on progress.
            WinUI::ButtonSettings button{[] { return true; }, firstText, [first] { SceneTransitioner::LoadScene(first, VisitorLoadFactor); }};
            ui->DisplaySingleOption(style, std::move(button));
        };
    }
    return [style, first, second, firstText, secondText](WinUI* ui) {
        Player* player = Player::Instance();
        // Fetched when the panel runs the set-up, not when the callback is made. Without a player
        // or tracker both conditions are false.
        Ref<BasicProgressionTracker> tracker = player ? player->CurrentProgressionTracker : Ref<BasicProgressionTracker>();
        WinUI::ButtonSettings left{[tracker] { return tracker && tracker->IsFirstCriteriaMet(); }, firstText,
                                   [first] { SceneTransitioner::LoadScene(first, VisitorLoadFactor); }};
        WinUI::ButtonSettings right{[tracker] { return tracker && tracker->IsSecondCriteriaMet(); }, secondText,
                                    [second] { SceneTransitioner::LoadScene(second, VisitorLoadFactor); }};
        ui->DisplayDoubleOption(style, std::move(left), std::move(right));
    };
}

// Slot and exit positions are read once, here, so moving either afterwards does not change the
// route. Missing objects are replaced by the visitor's own position or rotation at this time,
// which keeps the number and order of states the same.
std::vector<AgentActionSystem::StatePtr> ProgressionAgentController::BuildSequence() {
    std::vector<AgentActionSystem::StatePtr> states;
    states.push_back(std::make_shared<AgentCoroutineState>([this](AgentActionSystem::State::Context&) { return Entrance(); }));
    InteractablePainting* slot = target.Get();
    const glm::vec3 viewPoint = slot ? slot->interactionPoint() : transform()->GetPosition();
    states.push_back(std::make_shared<AgentMoveToState>(viewPoint));
    // The slot's stand point gives the facing; without one, face the wall the slot hangs on
    // (slots face the room along their -Z).
    if (slot && slot->interactionTransform) states.push_back(std::make_shared<AgentTurnToMatchRotation>(slot->interactionTransform.Get()));
    else states.push_back(std::make_shared<AgentTurnToMatchRotation>(slot ? slot->transform()->GetRotation() : transform()->GetRotation()));
    states.push_back(std::make_shared<AgentCoroutineState>([this](AgentActionSystem::State::Context&) { return Viewing(); }));
    GameObject* exitObject = GameObject::FindWithTag("Exit");
    states.push_back(std::make_shared<AgentMoveToState>(exitObject ? exitObject->transform()->GetPosition() : transform()->GetPosition()));
    states.push_back(OneShot([this] { ReleaseGallery(); }));
    states.push_back(std::make_shared<AgentCoroutineState>([this](AgentActionSystem::State::Context&) { return Leaving(); }));
    // Has to stay last, since it destroys the object whose system runs the sequence.
    states.push_back(OneShot([this] { Review(); }));
    return states;
}

void ProgressionAgentController::Start() {
    // Replaces any value set in the editor, so the visitor always drives the system on its own
    // object.
    agentActionSystem.Reset(GetComponent<AgentActionSystem>());
    AgentActionSystem* system = agentActionSystem.Get();
    if (!system) {
        Log::Error("ProgressionAgentController on {}: no AgentActionSystem", gameObject()->name);
        return;
    }
    // Only a warning: the sequence still runs without a slot, and the review opens with an empty
    // verdict.
    if (!target) Log::Warning("ProgressionAgentController on {}: no slot to judge", gameObject()->name);
    system->PushObjective(std::make_shared<AgentStateSequence>(BuildSequence()));
}

} // namespace bm
