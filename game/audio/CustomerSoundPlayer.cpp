/*
 * Plays a customer's steps and speech on two sources, so neither cuts off the other. Steps draw
 * from the current sets, which FootstepSelectorScript fills as the customer crosses floor zones.
 * Speech goes through one of two paths: mumbles and taps give way to a voice that is already
 * playing, while reactions stop it first. Both paths stay silent in the win scenes.
 */
#include "game/audio/CustomerSoundPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/MusicControl.h"
#include "game/audio/RandomClip.h"
#include "game/localisation/TranslationStore.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace bm {

BM_REGISTER_COMPONENT(CustomerSoundPlayer, Behaviour) {
    t.Field("customerVoiceSource", &CustomerSoundPlayer::customerVoiceSource);
    t.Field("customerFootstepSource", &CustomerSoundPlayer::customerFootstepSource);
    t.Field("woodFootsteps", &CustomerSoundPlayer::woodFootsteps);
    t.Field("gravelFootsteps", &CustomerSoundPlayer::gravelFootsteps);
    t.Field("stoneFootsteps", &CustomerSoundPlayer::stoneFootsteps);
    t.Field("carpetFootsteps", &CustomerSoundPlayer::carpetFootsteps);
    t.Field("quietWoodFootsteps", &CustomerSoundPlayer::quietWoodFootsteps);
    t.Field("quietGravelFootsteps", &CustomerSoundPlayer::quietGravelFootsteps);
    t.Field("quietStoneFootsteps", &CustomerSoundPlayer::quietStoneFootsteps);
    t.Field("quietCarpetFootsteps", &CustomerSoundPlayer::quietCarpetFootsteps);
    t.Field("currentFootsteps", &CustomerSoundPlayer::currentFootsteps);
    t.Field("currentQuietFootsteps", &CustomerSoundPlayer::currentQuietFootsteps);
    t.Field("customerPositiveReactions", &CustomerSoundPlayer::customerPositiveReactions);
    t.Field("customerNegativeReactions", &CustomerSoundPlayer::customerNegativeReactions);
    t.Field("customerBuy", &CustomerSoundPlayer::customerBuy);
    t.Field("customerMumble", &CustomerSoundPlayer::customerMumble);
    t.Message("PlayFootstepSound", &CustomerSoundPlayer::PlayFootstepSound);
    t.Message("PlayQuietFootstepSound", &CustomerSoundPlayer::PlayQuietFootstepSound);
    t.Message("PlayPositiveSound", &CustomerSoundPlayer::PlayPositiveSound);
    t.Message("PlayNegativeSound", &CustomerSoundPlayer::PlayNegativeSound);
    t.Message("PlaycustomerBuySound", &CustomerSoundPlayer::PlaycustomerBuySound);
    t.Message("PlayMumbleSound", &CustomerSoundPlayer::PlayMumbleSound);
    t.Message("OnPlayerClick", &CustomerSoundPlayer::OnPlayerClick);
}

// Compares the active scene's whole name with the list, so a renamed or added win scene must be
// entered here too. With no active scene the answer is false.
bool CustomerSoundPlayer::InWinScene() {
    static constexpr std::array<std::string_view, 4> WinScenes{"ActWin3.1", "ActWin3.2", "ActWin3.3", "ActWin3.4"};
    Scene* active = SceneManager::GetActiveScene();
    return active && std::find(WinScenes.begin(), WinScenes.end(), active->name()) != WinScenes.end();
}

void CustomerSoundPlayer::Start() {
    TranslationStore* store = TranslationStore::Instance();
    // The language is checked only here, so a change after this point does not swap the voices of
    // a customer already started.
    if (!store || store->currentKey() != MusicControl::PirateLanguage) return;
    // These replace the sets given in the scene file; footsteps are the same in every language.
    customerPositiveReactions = AudioClip::LoadAll("PirateVoices/Positive");
    customerNegativeReactions = AudioClip::LoadAll("PirateVoices/Negative");
    customerBuy = AudioClip::LoadAll("PirateVoices/Bid");
    customerMumble = AudioClip::LoadAll("PirateVoices/Mumble");
}

// Shared by normal and quiet steps, which differ only in the set passed in. The pitch varies by up
// to five per cent, and an empty draw plays nothing.
void CustomerSoundPlayer::PlayStep(const ClipSet& set) {
    AudioSource* s = customerFootstepSource.Get();
    if (!s) return;
    s->pitch = Random::Range(0.95f, 1.05f);
    if (auto clip = RandomClip(set)) s->PlayOneShot(clip);
}

void CustomerSoundPlayer::PlayFootstepSound() { PlayStep(currentFootsteps); }
void CustomerSoundPlayer::PlayQuietFootstepSound() { PlayStep(currentQuietFootsteps); }

void CustomerSoundPlayer::PlayFromArray(const ClipSet& clips) {
    AudioSource* voice = customerVoiceSource.Get();
    // A request made while the voice is busy is dropped, not queued.
    if (clips.empty() || !voice || voice->isPlaying()) return;
    if (InWinScene()) {
        Log::Info("CustomerSoundPlayer: Not playing customer sounds since we are in a win scene");
        return;
    }
    // Speech is set as the source's clip and started with Play, and isPlaying is what the next
    // call checks to see whether the customer is still talking.
    voice->clip = RandomClip(clips);
    voice->Play();
}

void CustomerSoundPlayer::InterruptPlayFromArray(const ClipSet& clips) {
    AudioSource* voice = customerVoiceSource.Get();
    // An empty set returns before the stop below, so a reaction without clips does not cut off the
    // current speech.
    if (clips.empty() || !voice) return;
    // Comes before the scene check, so in a win scene a reaction still silences a voice that is
    // playing, though nothing follows it.
    if (voice->isPlaying()) voice->Stop();
    if (InWinScene()) {
        Log::Info("CustomerSoundPlayer: Not playing customer sounds since are in a win scene");
        return;
    }
    voice->clip = RandomClip(clips);
    voice->Play();
}

// Reactions answer something that has just happened, so they take the interrupting path.
void CustomerSoundPlayer::PlayPositiveSound() { InterruptPlayFromArray(customerPositiveReactions); }
void CustomerSoundPlayer::PlayNegativeSound() { InterruptPlayFromArray(customerNegativeReactions); }
void CustomerSoundPlayer::PlaycustomerBuySound() { InterruptPlayFromArray(customerBuy); }
void CustomerSoundPlayer::PlayMumbleSound() { PlayFromArray(customerMumble); }
// A tap asks for a mumble directly, without the random draw that CustomerFootstepDelegator makes
// for animation events.
void CustomerSoundPlayer::OnPlayerClick() { PlayFromArray(customerMumble); }

} // namespace bm
