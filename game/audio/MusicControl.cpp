/*
 * Chooses, when the scene starts, between the pirate music and the scene's own song and hands the
 * request to the MusicManager, which does the fading and playing. The language is tested first, so
 * in the pirate language `song` and `intro` are not looked at. When there is no manager the
 * request is dropped.
 */
#include "game/audio/MusicControl.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/audio/MusicManager.h"
#include "game/localisation/TranslationStore.h"

namespace bm {

BM_REGISTER_COMPONENT(MusicControl, Behaviour) {
    t.Field("song", &MusicControl::song);
    t.Field("intro", &MusicControl::intro);
    t.Field("musicVolume", &MusicControl::musicVolume);
    t.Message("Restart", &MusicControl::Restart);
}

bool MusicControl::PirateLanguageActive() {
    TranslationStore* store = TranslationStore::Instance();
    // Without a translation store the answer is false, so the scene's own song is used.
    return store && store->currentKey() == PirateLanguage;
}

void MusicControl::PlayPirateMusic() {
    Log::Info("MusicControl: Telling MusicManager to play pirat with intro");
    if (MusicManager* m = MusicManager::instance())
        m->PlayMusicWithIntro(AudioClip::LoadAll(PirateIntroFolder), AudioClip::Find(PirateSongName), musicVolume);
}

void MusicControl::Start() {
    if (PirateLanguageActive()) {
        PlayPirateMusic();
        return;
    }
    MusicManager* manager = MusicManager::instance();
    // An intro alone starts nothing, since it needs a song to lead into; the last two branches
    // only log.
    if (song && !intro.empty()) {
        Log::Info("MusicControl: Telling MusicManager to play {} with intro", song->name);
        if (manager) manager->PlayMusicWithIntro(intro, song, musicVolume);
    } else if (song) {
        Log::Info("MusicControl: Telling MusicManager to play {}", song->name);
        if (manager) manager->PlayMusic(song, musicVolume);
    } else if (!intro.empty()) {
        Log::Info("MusicControl: MusicStarter contains an intro but not a song");
    } else {
        Log::Info("MusicControl: MusicStarter contains no intro or song");
    }
}

void MusicControl::Restart() {
    if (PirateLanguageActive()) PlayPirateMusic();
}

} // namespace bm
