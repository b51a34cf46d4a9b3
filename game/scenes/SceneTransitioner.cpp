/*
 * Carries the game from one scene to the next behind closed curtains. Start publishes the instance
 * and either opens the curtains through routines or, for a directly started scene, stands them
 * open at once. LoadScene then starts Load, one long routine that runs CloseCurtains, swaps the
 * scenes, shows the title card and ends with OpenCurtains. The handle load_ is the lock that keeps
 * a second load out, and the object outlives scene changes, so the routine can span them.
 */
#include "game/scenes/SceneTransitioner.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/agents/AgentActionSystem.h"
#include "game/agents/AgentCustomState.h"
#include "game/agents/MainCharacterController.h"
#include "game/audio/AmbienceGenerator.h"
#include "game/audio/AudienceController.h"
#include "game/audio/CurtainSoundPlayer.h"
#include "game/audio/MusicManager.h"
#include "game/camera/CameraController.h"
#include "game/platform/DeviceDetector.h"
#include "game/state/Player.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(SceneTransitioner, Behaviour) {
    t.Field("lCurtain", &SceneTransitioner::lCurtain);
    t.Field("mainShot", &SceneTransitioner::mainShot);
    t.Field("rCurtain", &SceneTransitioner::rCurtain);
    t.Field("actTextPanel", &SceneTransitioner::actTextPanel);
    t.Field("transitionText", &SceneTransitioner::transitionText, TranslateableAttribute{});
    t.Field("transitionTextTitle", &SceneTransitioner::transitionTextTitle);
    t.Field("transitionTextSubtitle", &SceneTransitioner::transitionTextSubtitle);
}

namespace {
Ref<SceneTransitioner> transitionerInst;
// Gives loadRoutine something to return by reference while no instance exists.
const RoutineHandle noLoad;

const char* const OpenParameter = "Open";

bool ActiveSceneIs(const char* name) {
    Scene* active = SceneManager::GetActiveScene();
    return active && active->name() == name;
}
} // namespace

SceneTransitioner* SceneTransitioner::_inst() { return transitionerInst.Get(); }
const RoutineHandle& SceneTransitioner::loadRoutine() {
    const SceneTransitioner* inst = _inst();
    return inst ? inst->load_ : noLoad;
}

void SceneTransitioner::OnBootSceneLoaded() { Log::Info("LOADING SCENETRANSITIONER"); }

void SceneTransitioner::LoadScene(const std::string& name, float slowMo) {
    // Without this, two routines would drive the same curtains and swap scenes under each other.
    if (loadRoutine().IsRunning()) return;
    // Checked first: a missing scene would leave nothing behind the curtains.
    if (!SceneManager::SceneExists(name)) {
        Log::Error("SceneTransitioner: no scene named \"{}\"; staying", name);
        return;
    }
    SceneTransitioner* inst = _inst();
    if (!inst) {
        Log::Error("SceneTransitioner: not started; cannot load \"{}\"", name);
        return;
    }
    inst->load_ = inst->StartRoutine(inst->Load(name, slowMo));
}

TransitionText SceneTransitioner::CardFor(const std::string& sceneName) const {
    auto it = std::find_if(transitionText.begin(), transitionText.end(), [&](const TransitionText& t) { return t.actName == sceneName; });
    // A scene without an entry gets empty lines, but Load still spends the card's full time on it.
    return it != transitionText.end() ? *it : TransitionText{};
}

void SceneTransitioner::Set3DMenuRaycasting(bool on) {
    GameObject* menu = GameObject::Find(Menu3DName);
    if (!menu) return;
    if (auto* raycaster = menu->GetComponent<CanvasGroup>()) raycaster->blocksRaycasts = on;
}

void SceneTransitioner::Hook3DMenu() {
    GameObject* menu = GameObject::Find(Menu3DName);
    if (!menu) {
        // Every act is such a scene, and so is the boot scene: no cause for a warning.
        Log::Info("menu3d not found.");
        return;
    }
    Log::Info("Enabling menu");
    // A negative layer means the name is unknown; the search is skipped then, as the shift below
    // needs a valid bit.
    const int layer = LayerMask::NameToLayer(Menu3DLayer);
    Camera* menuCamera = nullptr;
    if (layer >= 0)
        for (Camera* c : Camera::allCameras())
            if (c->cullingMask == (1 << layer)) {
                menuCamera = c;
                break;
            }
    Set3DMenuRaycasting(true);
    // With no matching camera this clears the canvas's camera.
    if (auto* canvas = menu->GetComponent<Canvas>()) canvas->worldCamera.Reset(menuCamera);
    Log::Info("Raycasting enabled");
}

std::vector<Graphic*> SceneTransitioner::CardGraphics(bool withSubtitle) const {
    std::vector<Graphic*> out;
    if (!actTextPanel) return out;
    // Inactive graphics are included, so their alpha follows the card's too.
    for (Graphic* g : actTextPanel->gameObject()->GetComponentsInChildren<Graphic>(true))
        if (withSubtitle || g != static_cast<Graphic*>(transitionTextSubtitle.Get())) out.push_back(g);
    return out;
}

void SceneTransitioner::FadeCard(float alpha, float seconds, bool withSubtitle) const {
    for (Graphic* g : CardGraphics(withSubtitle)) g->CrossFadeAlpha(alpha, seconds, true);
}

void SceneTransitioner::Start() {
    // From here on _inst() finds the transitioner and LoadScene can work.
    transitionerInst.Reset(this);
    Log::Info("Checking save");
    GameObject::DontDestroyOnLoad(gameObject());
    // A fade of zero seconds hides the card at once, before any curtain moves.
    FadeCard(0.0f, 0.0f, true);
    if (!startedInBoot) {
        StandOpen();
        return;
    }
    Log::Info("Loading ui (async)");
    StartRoutine(LoadUI());
    Log::Info("Opening curtains");
    StartRoutine(OpenAtBoot());
}

void SceneTransitioner::StandOpen() {
    for (const Ref<Animator>& curtain : {lCurtain, rCurtain}) {
        if (!curtain) continue;
        curtain->SetBool(OpenParameter, true);
        // Closed → Opening → Open: one state change per step.
        for (int i = 0; i < 3; ++i) curtain->Step(1.5f);
    }
}

Routine SceneTransitioner::LoadUI() {
    const DeviceDetector::Platform platform = DeviceDetector::CurrentPlatform();
    Log::Info("detected: {}", DeviceDetector::PlatformName(platform));
    const bool tablet = platform == DeviceDetector::Platform::Tablet;
    if (tablet) Log::Info("Loading tablet canvas");
    else Log::Info("Loaded mobile canvas");
    co_await NextFrame{};
    // An act started directly may have brought the canvas itself.
    if (UISystem::instance() || FindObjectOfType<UISystem>(true)) co_return;
    // Kept across scene loads, because this canvas is made only once.
    if (GameObject* ui = Instantiate(tablet ? TabletCanvas : PhoneCanvas)) GameObject::DontDestroyOnLoad(ui);
}

Routine SceneTransitioner::OpenAtBoot() {
    Log::Info("Enabling 3d menu");
    Hook3DMenu();
    co_await OpenCurtains();
}

Routine SceneTransitioner::OpenCurtains() {
    Log::Info("Opening curtains");
    if (!ActiveSceneIs(MainScene))
        if (AudienceController* audience = AudienceController::instance()) audience->FadeOut();
    if (CurtainSoundPlayer* sound = GetComponentInChildren<CurtainSoundPlayer>()) sound->PlayOpenSound();
    if (lCurtain) lCurtain->SetBool(OpenParameter, true);
    // The right curtain follows the left after a random delay of at most 0.137 seconds, so the
    // pair does not move in lockstep.
    co_await Seconds{Random::Range(0.0f, CurtainStagger)};
    if (rCurtain) rCurtain->SetBool(OpenParameter, true);
    co_await Seconds{1.0f};
}

Routine SceneTransitioner::CloseCurtains() {
    if (MusicManager* music = MusicManager::instance()) music->StopMusic();
    // The mix takes three seconds to change, about as long as the curtains are given to close
    // below.
    mainShot.TransitionTo(3.0f);
    if (!ActiveSceneIs(MainScene)) {
        if (AudienceController* audience = AudienceController::instance()) audience->QuietFadeIn();
        if (AmbienceGenerator* ambience = FindObjectOfType<AmbienceGenerator>()) ambience->LoopFadeOut();
    }
    if (CurtainSoundPlayer* sound = GetComponentInChildren<CurtainSoundPlayer>()) sound->PlayCloseSound();
    if (lCurtain) lCurtain->SetBool(OpenParameter, false);
    co_await Seconds{Random::Range(0.0f, CurtainStagger)};
    if (rCurtain) rCurtain->SetBool(OpenParameter, false);
    co_await Seconds{3.0f};
}

// The name is taken by value because the routine outlives the call to LoadScene, whose argument is
// only a reference.
Routine SceneTransitioner::Load(std::string name, float slowMo) {
    // 1. Freeze the scene: the artist stops blocking paths, every agent gets an objective that
    // never ends, cards and panels go, the menu stops taking the pointer, the camera glides home.
    Player* player = Player::Instance();
    if (player) {
        if (MainCharacterController* artist = player->PlayerController.Get())
            if (auto* obstacle = artist->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
        // Pushed onto every system the player lists, so that the agents stay still while the
        // curtains close.
        for (const Ref<AgentActionSystem>& system : player->CurrentActionSystems)
            if (system) system->PushObjective(std::make_shared<AgentCustomState>());
    }
    if (UISystem* ui = UISystem::instance()) {
        if (ui->speechManager) ui->speechManager->CancelAll();
        ui->Clear();
    }
    Set3DMenuRaycasting(false);
    if (CameraController* camera = CameraController::main()) camera->FullReset(slowMo);
    co_await Seconds{0.4f};

    // 2-3. Close the curtains; no scene goes while a painting is being evaluated.
    Scene* old = SceneManager::GetActiveScene();
    // The name is copied because the old scene may be gone after the waits; it is looked up again
    // by name before unloading.
    const std::string oldName = old ? old->name() : std::string();
    // The curtains close while the lock is awaited, so the longer of the two decides. If the lock
    // frees after five seconds, the curtains have been shut for nearly two; if it is free already,
    // the wait is just the closing time.
    RoutineHandle closing = StartRoutine(CloseCurtains());
    co_await Until{[] { Player* p = Player::Instance(); return !p || p->lockLevel <= 0; }};
    co_await closing;

    // 4. The empty scene in place of the old one; a pending save finishes first.
    SceneManager::SetActiveScene(SceneManager::CreateScene(TransitionScene));
    // The old scene is unloaded only after the transition scene has become active, so there is an
    // active scene throughout.
    if (Scene* leaving = SceneManager::GetSceneByName(oldName)) SceneManager::UnloadSceneAsync(leaving);
    co_await Until{[] { Player* p = Player::Instance(); return !p || !p->IsSaving; }};

    // 5. The new scene loads behind the curtains, held back.
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(name, LoadSceneMode::Single);
    // Keeps the loaded scene from starting while the card is up; the wait for isDone further down
    // depends on this being set to true again.
    load->allowSceneActivation = false;
    co_await Seconds{0.5f};

    // 6-8. The title card.
    const TransitionText card = CardFor(name);
    if (transitionTextTitle) transitionTextTitle->text = card.title;
    if (transitionTextSubtitle) transitionTextSubtitle->text = card.subTitle;
    // The title comes in alone for one second and the subtitle follows. Both then fade out
    // together, so the card takes 1 + 3.5 + 1.1 = 5.6 seconds at normal speed.
    FadeCard(1.0f, 1.0f, false);
    co_await Seconds{1.0f};
    if (transitionTextSubtitle) transitionTextSubtitle->CrossFadeAlpha(1.0f, 1.0f, true);
    co_await Seconds{3.5f};
    FadeCard(0.0f, 1.0f, false);
    if (transitionTextSubtitle) transitionTextSubtitle->CrossFadeAlpha(0.0f, 1.0f, true);
    // Slightly longer than the one-second fade, so the card has gone before the new scene appears.
    co_await Seconds{1.1f};

    // 9. Activate the new scene.
    if (player) player->ClearListsIfNeeded();
    load->allowSceneActivation = true;
    // A plain pointer: g++ 12 can destroy a lambda in a co_await expression twice, so the
    // conditions capture nothing that counts references.
    const AsyncOperation* op = load.get();
    co_await Until{[op] { return op->isDone; }};
    // The single-mode load has replaced it, unless the load failed.
    if (Scene* transition = SceneManager::GetSceneByName(TransitionScene)) SceneManager::UnloadSceneAsync(transition);

    // 10-11. Open on it.
    std::vector<Scene*> scenes = World::Scenes();
    // The last scene in the list is taken to be the new one, unless it is the persistent scene.
    if (!scenes.empty() && scenes.back() != World::PersistentScene()) SceneManager::SetActiveScene(scenes.back());
    // Must come before OpenCurtains, whose waits run in game time and would never end at a scale
    // of zero.
    Time::timeScale = 1.0f;
    // The menu and its camera belong to the scene just loaded, so the connection is made afresh.
    Hook3DMenu();
    co_await OpenCurtains();
    if (ActiveSceneIs(MainScene)) Set3DMenuRaycasting(true);
    // Cleared last, so requests are dropped until the curtains have opened.
    load_ = RoutineHandle();
}

} // namespace bm
