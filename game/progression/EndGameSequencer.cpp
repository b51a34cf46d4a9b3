/*
 * Plays an ending as one coroutine, with the Escape key handled beside it. Start does the lasting
 * work first, the unlock flag and the achievement, and then launches Sequence, which suspends at
 * each fade, text and wait. Update keeps running meanwhile and meets Sequence only in the panel
 * states of UISystem, so opening the game menu neither pauses nor restarts the ending. Both
 * UISystem and the credits panel may be absent: the visual steps are then skipped, while the
 * waits, sequenceDone and the automatic return still happen.
 */
#include "game/progression/EndGameSequencer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/platform/SteamIntegration.h"
#include "game/progression/CreditsUI.h"
#include "game/progression/EndlessOptionTree.h"
#include "game/scenes/SceneTransitioner.h"
#include "game/ui/UISystem.h"

namespace bm {

BM_REGISTER_COMPONENT(EndGameSequencer, Behaviour) {
    t.Field("skipCredits", &EndGameSequencer::skipCredits);
    t.Field("backgroundFadeDuration", &EndGameSequencer::backgroundFadeDuration);
    t.Field("useCustomBackgroundColor", &EndGameSequencer::useCustomBackgroundColor);
    t.Field("backgroundColor", &EndGameSequencer::backgroundColor);
    t.Field("useCustomEpilogueColor", &EndGameSequencer::useCustomEpilogueColor);
    t.Field("epilogueColor", &EndGameSequencer::epilogueColor);
    t.Field("epilogueText", &EndGameSequencer::epilogueText, TranslateableAttribute{});
    t.Field("autoTransition", &EndGameSequencer::autoTransition);
    t.Field("autoTransitionWaitTime", &EndGameSequencer::autoTransitionWaitTime);
}

namespace {

// Looks the panel up at every call instead of keeping a pointer, and yields null without a
// UISystem, so callers test the result.
CreditsUI* EndGameCreditsPanel() {
    UISystem* ui = UISystem::instance();
    return ui ? ui->GetPanel<CreditsUI>(UISystem::Panel::CREDITS, false) : nullptr;
}

} // namespace

void EndGameSequencer::Start() {
    // An object without a scene passes an empty name, which matches no table entry in UnlockAct
    // and so stores nothing.
    EndlessOptionTree::UnlockAct(gameObject()->scene() ? gameObject()->scene()->name() : std::string());
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) {
        using A = SteamIntegration::Achivement;
        bool all = true;
        for (A act : {A::CompleteAct3_1, A::CompleteAct3_2, A::CompleteAct3_3, A::CompleteAct3_4}) {
            bool achieved = false;
            // The query stands first so that it runs for every act, even once all is false. A
            // failed query counts as not achieved, and one miss sticks: with the third act
            // missing, all goes true, true, false, false.
            all = steam->GetUserAchievement(act, achieved) && achieved && all;
        }
        if (all) steam->SetUserAchievement(A::DiscoverAllEndings);
    }
    sequence = StartRoutine(Sequence());
}

Routine EndGameSequencer::Sequence() {
    // A scene started directly brings its UI along; the registry starts in the same frame.
    if (!UISystem::instance()) co_await NextFrame{};
    UISystem* ui = UISystem::instance();
    CreditsUI* credits = EndGameCreditsPanel();
    // Only logged, without returning, so that an ending without its panel can still reach the
    // automatic transition.
    if (!credits) Log::Error("EndGameSequencer: no credits panel; the ending shows no texts or credits");
    if (ui) ui->PushPanelState(UISystem::Panel::CREDITS);
    if (credits) {
        if (useCustomBackgroundColor) credits->FadeIn(backgroundColor, backgroundFadeDuration);
        else credits->FadeIn(backgroundFadeDuration);
    }
    co_await Seconds{backgroundFadeDuration};
    // The panel is fetched again after each suspension, because it may have gone while the
    // coroutine waited.
    if (!epilogueText.empty() && (credits = EndGameCreditsPanel())) {
        RoutineHandle texts = useCustomEpilogueColor ? credits->PlayEpilogueSequence(epilogueText, epilogueColor)
                                                     : credits->PlayEpilogueSequence(epilogueText);
        co_await texts;
    }
    if (!skipCredits && (credits = EndGameCreditsPanel())) co_await credits->PlayCreditsSequence();
    // Set before the autoTransition test, so both the ending that stays and the one that returns
    // to the main scene report completion.
    sequenceDone = true;
    if (!autoTransition) co_return;
    co_await Seconds{autoTransitionWaitTime};
    SceneTransitioner::LoadScene(SceneTransitioner::MainScene, 0.35f);
}

void EndGameSequencer::Update() {
    if (!Input::GetKeyDown("escape")) return;
    UISystem* ui = UISystem::instance();
    if (!ui) return;
    // Menu and credits are pushed as one state, so a single pop removes both and uncovers the
    // state beneath.
    if (HasAny(ui->panelStates, UISystem::Panel::GAME_MENU)) ui->PopPanelState();
    else ui->PushPanelState(UISystem::Panel::GAME_MENU | UISystem::Panel::CREDITS);
}

void EndGameSequencer::OnDisable() {
    if (!UISystem::instance()) return;
    if (CreditsUI* credits = EndGameCreditsPanel()) credits->SetDefaults();
}

} // namespace bm
