/*
 * Guides a new player through the easel and then the register with two cards. Awake decides
 * whether the introduction runs at all and hides the arrows; TutorialSequence then supplies the
 * timing, and ShowEaselCard hands the rest of the easel step to event listeners on the card and
 * the easel. The coroutine doesn't wait for those listeners, so the register step comes at its
 * time even if the easel card was ignored. easelCard and easelListener_ carry the state that the
 * listeners need later.
 */
#include "game/progression/GameIntroductor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/localisation/TranslationStore.h"
#include "game/localisation/XmlTranslation.h"
#include "engine/ui/Sprite.h"
#include "game/agents/InteractableEasel.h"
#include "game/agents/InteractableRegister.h"
#include "game/progression/DayCycle.h"
#include "game/progression/HintCard.h"
#include "game/progression/TutorialArrows.h"
#include "game/state/Player.h"
#include "game/ui/InformationInstance.h"
#include "game/ui/SpeechBubbleManager.h"
#include "game/ui/UISystem.h"

namespace bm {

void IntroductionInfo::Translate(const std::string& key) {
    // With no store loaded, the authored title and text remain.
    if (const TranslationStore* store = TranslationStore::Instance()) {
        title = (*store)[key + ".title"];
        text = (*store)[key + ".text"];
    }
}

void IntroductionInfo::Write(const std::string& key, pugi::xml_node parent) const {
    AppendLanguageEntry(parent, key + ".title", title);
    AppendLanguageEntry(parent, key + ".text", text);
}

BM_REGISTER_RECORD(IntroductionInfo) {
    t.Field("title", &IntroductionInfo::title, TranslateableAttribute{});
    t.Field("text", &IntroductionInfo::text, TranslateableAttribute{});
    t.Field("image", &IntroductionInfo::image);
}

float GameIntroductor::RegisterCardDuration(const std::string& text) {
    // Counts characters rather than bytes, so accented letters don't lengthen the card; 20
    // characters give 14.2 seconds.
    return static_cast<float>(HintCard::CharacterCount(text)) * 0.71f;
}

void GameIntroductor::Awake() {
    Player* player = Player::Instance();
    // A missing player counts as a new game, so a scene started without one still shows the
    // introduction.
    if (!player || !player->ShouldInitializeFromSave) sequence = StartRoutine(TutorialSequence());
    if (arrows) arrows->gameObject()->SetActive(false);
}

void GameIntroductor::ShowArrows(bool show) {
    if (!arrows) {
        // Only a request to show arrows is an error without them; hiding absent arrows has nothing
        // to do.
        if (show) Log::Error("Arrows in game introductor is null");
        return;
    }
    arrows->gameObject()->SetActive(show);
}

void GameIntroductor::ShowEaselCard() {
    UISystem* ui = UISystem::instance();
    SpeechBubbleManager* feed = ui ? ui->speechManager.Get() : nullptr;
    if (!feed) {
        Log::Warning("No card feed for the easel introduction");
        return;
    }
    InformationInstance* card = feed->CreateTutorialNotification(easelIntroduction.title, easelIntroduction.text,
                                                                 InformationInstance::NotificationType::Info, easelIntroduction.image);
    if (!card) return;
    // Stored before the listeners are attached, since the easel listener cancels the card through
    // this reference.
    easelCard = card;
    card->Hint();
    card->onExpand.Add([this] { ShowArrows(true); }, this);
    // Without an easel the card still appears, but using one can't cancel it.
    if (easel)
        easelListener_ = easel->onPlayerInteract.Add(
            [this] {
                if (easelCard) easelCard->Cancel();
                ShowArrows(false);
                // The listener removes itself by its stored id, so only the first use of the easel
                // cancels the card and hides the arrows.
                if (easel) easel->onPlayerInteract.Remove(easelListener_);
            },
            this);
    // Started last, when the listeners are in place, so that an early unfolding isn't missed.
    card->StartRoutine(card->PlaySequence(nullptr));
}

Routine GameIntroductor::TutorialSequence() {
    co_await Seconds{EaselDelaySeconds};
    // The editor reference wins; the scene search is the fallback. If both find nothing, the card
    // is shown all the same.
    if (!easel) easel = FindObjectOfType<InteractableEasel>();
    if (!easel || !easel->hasBeenEntered) ShowEaselCard();

    DayCycle* day = DayCycle::instance();
    // Counted from the end of the easel step, whether or not its card was shown. A day of 600
    // seconds gives a wait of 300.
    co_await Seconds{(day ? day->dayLengthInSeconds() : DayCycle::DefaultSecondsPerDay) * 0.5f};

    InteractableRegister* till = FindObjectOfType<InteractableRegister>();
    // A scene without a register ends the introduction here, just as a register already used does.
    if (!till || till->onceInteracted) co_return;
    till->OnSelectBegin();
    HintCard::ShowTimed(registerIntroduction.title, registerIntroduction.text, RegisterCardDuration(registerIntroduction.text),
                        registerIntroduction.image, true);
}

BM_REGISTER_COMPONENT(GameIntroductor, Behaviour) {
    t.Field("easelIntroduction", &GameIntroductor::easelIntroduction, TranslateableAttribute{});
    t.Field("registerIntroduction", &GameIntroductor::registerIntroduction, TranslateableAttribute{});
    t.Field("arrows", &GameIntroductor::arrows);
    t.Field("easel", &GameIntroductor::easel);
}

} // namespace bm
