/*
 * Runs the ending of a final act as two chained routines. A fame update above the target sets
 * `won` and starts EuphoricSequence, which ramps bloom and saturation and then starts WinSequence,
 * at once or through CheckWon on a later fame update. WinSequence stops the day and the spawning,
 * waits for easel, customers and player in turn, loads the win scene and fades the bloom back. The
 * routines share the captured start bloom and `bloomForced_`, so the euphoric one has to run
 * first. Losing goes straight to a scene load.
 */
#include "game/progression/WinProgressionTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurves.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/agents/AICustomerController.h"
#include "game/agents/AgentInteractable.h"
#include "game/agents/AgentSpawner.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/MainCharacterController.h"
#include "game/audio/AudioTripController.h"
#include "game/camera/CameraEffects.h"
#include "game/painting/Painting.h"
#include "game/progression/DayCycle.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/state/Player.h"
#include "game/ui/UISystem.h"

#include <glm/glm.hpp>

namespace bm {

BM_REGISTER_COMPONENT(WinProgressionTracker, ProgressionTracker) {
    t.Field("achievementToTrigger", &WinProgressionTracker::achievementToTrigger);
    t.Field("winLevelName", &WinProgressionTracker::winLevelName);
    t.Field("faction", &WinProgressionTracker::faction);
    t.Field("fameTarget", &WinProgressionTracker::fameTarget);
    t.Field("loseLevelName", &WinProgressionTracker::loseLevelName);
    t.Field("wackynessTime", &WinProgressionTracker::wackynessTime);
    t.Field("wackynessProgression", &WinProgressionTracker::wackynessProgression);
    t.Field("endBloomIntensity", &WinProgressionTracker::endBloomIntensity);
    t.Field("endSaturationIntensity", &WinProgressionTracker::endSaturationIntensity);
    t.Field("startBloomIntensity", &WinProgressionTracker::startBloomIntensity);
    t.Field("won", &WinProgressionTracker::won);
    t.Field("lost", &WinProgressionTracker::lost);
}

namespace {
constexpr float WinLoadFactor = 0.35f;

CameraEffects* WinCameraEffects() {
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<CameraEffects>() : nullptr;
}

AudioTripController* WinTripController() {
    UISystem* ui = UISystem::instance();
    return ui ? ui->GetComponent<AudioTripController>() : nullptr;
}

bool WinAllGoneOrIdle(const std::vector<Ref<AICustomerController>>& customers) {
    // A Ref whose customer was destroyed counts as gone.
    for (const Ref<AICustomerController>& c : customers)
        if (c && !c->isIdle) return false;
    return true;
}

void WinGrant(SteamIntegration::Achivement achievement) {
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->SetUserAchievement(achievement);
}
} // namespace

void WinProgressionTracker::Start() {
    ProgressionTracker::Start();
    SubscribeLoseOnMoney(lost);
    GameObject* vignette = GameObject::Create("VignetteCanvas", gameObject()->scene());
    vignette->AddComponent<Canvas>();
    // Fame already above the target when the act starts would otherwise go unnoticed until the
    // next fame update.
    OnFameUpdate();
}

bool WinProgressionTracker::IsCriteriaMet() const {
    const Player* player = Player::Instance();
    return player && player->GetFame(faction) > fameTarget;
}

void WinProgressionTracker::OnFameUpdate() {
    // The `won` guard keeps the euphoric phase from starting again, since fame updates can go on
    // arriving after the win has begun.
    if (won || !IsCriteriaMet()) return;
    won = true;
    Win();
}

void WinProgressionTracker::Win() { euphoria = StartRoutine(EuphoricSequence()); }

void WinProgressionTracker::Lose() { SceneTransitioner::LoadScene(loseLevelName, WinLoadFactor); }

std::string WinProgressionTracker::WinSceneToLoad() const {
    if (SceneManager::SceneExists(winLevelName)) return winLevelName;
    Log::Error("WinProgressionTracker: the win scene \"{}\" does not exist; returning to the main menu", winLevelName);
    return SceneTransitioner::MainScene;
}

void WinProgressionTracker::CheckWon() {
    // Removing the listener first makes this one-shot; a second fame update would otherwise start
    // another WinSequence.
    if (Player* player = Player::Instance()) player->OnFameUpdate.Remove(checkWonListener_);
    checkWonListener_ = 0;
    winSequence = StartRoutine(WinSequence());
}

Routine WinProgressionTracker::EuphoricSequence() {
    WinGrant(SteamIntegration::Achivement::ReachEuphoria);
    Log::Warning("Wackyness initiated");
    const double start = Time::time;
    const double end = start + wackynessTime;
    Ref<CameraEffects> effects(WinCameraEffects());
    Bloom* bloom = effects ? effects->bloom.Get() : nullptr;
    ColorCurves* curves = effects ? effects->curves.Get() : nullptr;
    if (bloom) {
        // Captured before the ramp changes it: the ramp starts from this value and the fade at the
        // end of WinSequence returns to it.
        startBloomIntensity = bloom->intensity;
        // The phase is seen through the bloom even when the player has switched it off.
        if (!bloom->isActiveAndEnabled()) {
            effects->SetEffectEnabled(bloom, true);
            // WinSequence reads this to switch the bloom off again once its fade is over.
            bloomForced_ = true;
        }
    }
    if (curves) startSaturation_ = curves->saturation;
    if (AudioTripController* trip = WinTripController()) trip->TransitionToTrip(wackynessTime);

    while (Time::time < end) {
        // The curve is read with the share of time left, from 1 down toward 0, and inverted by 1 -
        // d. With the default linear curve and 20 seconds, 5 seconds in gives d = 0.75 and a blend
        // of 0.25, so bloom going from 1 to 3 stands at 1.5.
        const float d = wackynessProgression.Evaluate(static_cast<float>((end - Time::time) / wackynessTime));
        if (CameraEffects* fx = effects.Get(); fx && fx->bloom) {
            fx->bloom->intensity = glm::mix(startBloomIntensity, endBloomIntensity, 1.0f - d);
            if (ColorCurves* c = fx->curves.Get()) c->saturation = glm::mix(startSaturation_, endSaturationIntensity, 1.0f - d);
        }
        co_await NextFrame{};
    }

    Player* player = Player::Instance();
    // Fame may already be full, in which case waiting for another update could stall the ending,
    // so the sequence starts directly.
    if (player && player->GetFame(faction) >= 1.0f) {
        winSequence = StartRoutine(WinSequence());
    } else if (player) {
        checkWonListener_ = player->OnFameUpdate.Add([this] { CheckWon(); }, this);
    }
}

Routine WinProgressionTracker::WinSequence() {
    // Day and spawner stop before the waits, so that no new customers are spawned while the
    // present ones are being waited for.
    if (DayCycle* day = DayCycle::instance()) day->SetEnabled(false);
    if (AgentSpawner* spawner = GetComponent<AgentSpawner>()) spawner->StopCustomerSpawning();
    Ref<InteractableEasel> easel(FindObjectOfType<InteractableEasel>());
    Log::Info("Waiting for player to finish painting");
    while (easel && easel->painting && easel->IsInteractable()) co_await NextFrame{};

    // The list is taken once, so the wait below covers the customers present now and not later
    // ones.
    std::vector<Ref<AICustomerController>> customers;
    for (AICustomerController* c : FindObjectsOfType<AICustomerController>()) customers.emplace_back(c);
    for (AgentInteractable* interactable : FindObjectsOfType<AgentInteractable>()) interactable->isLocked = true;
    Log::Info("Waiting for customers");
    while (!WinAllGoneOrIdle(customers)) co_await NextFrame{};

    Ref<MainCharacterController> mc(FindObjectOfType<MainCharacterController>());
    Log::Info("Waiting for idle player");
    while (mc && !mc->isIdle()) co_await NextFrame{};

    if (AudioTripController* trip = WinTripController()) trip->TransitionToMain(2.0f);
    WinGrant(achievementToTrigger);
    SceneTransitioner::LoadScene(WinSceneToLoad(), WinLoadFactor);

    Ref<CameraEffects> effects(WinCameraEffects());
    if (!effects || !effects->bloom) co_return;
    const float from = effects->bloom->intensity;
    const double begin = Time::time;
    while (Time::time - begin < 2.0) {
        // The camera may go away with the old scene, so each pass of the loop tests the Ref again
        // before using it.
        if (!effects || !effects->bloom) co_return;
        // Half the elapsed seconds is the blend: 1 second in, a bloom of 3 returning to 1 stands
        // at 2.
        effects->bloom->intensity = glm::mix(from, startBloomIntensity, static_cast<float>(Time::time - begin) * 0.5f);
        co_await NextFrame{};
    }
    effects->bloom->intensity = startBloomIntensity;
    if (bloomForced_) effects->SetEffectEnabled(effects->bloom.Get(), false);
    bloomForced_ = false;
}

} // namespace bm
