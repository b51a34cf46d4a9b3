/*
 * Gives a character the footstep sets of the floor zone it enters. The zone's tag picks a row in a
 * table, and the row's member pointers say which of the character's own sets to copy into its
 * current ones. Nothing happens on leaving, so the last choice stays until another known zone is
 * entered.
 */
#include "game/audio/FootstepSelectorScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/audio/BrushmongerSoundScript.h"
#include "game/audio/CustomerSoundPlayer.h"

namespace bm {

BM_REGISTER_COMPONENT(FootstepSelectorScript, Behaviour) {
    t.Message("OnTriggerEnter", &FootstepSelectorScript::OnTriggerEnter);
}

bool FootstepSelectorScript::Select(const std::string& tag, CustomerSoundPlayer* c, BrushmongerSoundScript* a) {
    using Set = std::vector<std::shared_ptr<AudioClip>>;
    // The pointers name members, not objects, so one static table serves all characters. A new
    // floor kind needs a row here and a set in both classes.
    struct Row {
        const char* tag;
        Set CustomerSoundPlayer::*steps;
        Set CustomerSoundPlayer::*quiet;
        Set BrushmongerSoundScript::*artist;
    };
    // "QuietWood" gives customers the quiet set for both kinds of step, while the artist keeps the
    // ordinary wood set.
    static const Row rows[] = {
        {"Wood", &CustomerSoundPlayer::woodFootsteps, &CustomerSoundPlayer::quietWoodFootsteps, &BrushmongerSoundScript::woodFootsteps},
        {"Stone", &CustomerSoundPlayer::stoneFootsteps, &CustomerSoundPlayer::quietStoneFootsteps, &BrushmongerSoundScript::stoneFootsteps},
        {"Carpet", &CustomerSoundPlayer::carpetFootsteps, &CustomerSoundPlayer::quietCarpetFootsteps, &BrushmongerSoundScript::carpetFootsteps},
        {"Gravel", &CustomerSoundPlayer::gravelFootsteps, &CustomerSoundPlayer::quietGravelFootsteps, &BrushmongerSoundScript::gravelFootsteps},
        {"QuietWood", &CustomerSoundPlayer::quietWoodFootsteps, &CustomerSoundPlayer::quietWoodFootsteps, &BrushmongerSoundScript::woodFootsteps},
    };
    for (const Row& row : rows) {
        if (tag != row.tag) continue;
        const bool wood = tag == "Wood";
        if (c) {
            // Copies the list of clips, so later changes to the source set are not heard until a
            // zone is entered again. For "Stone", stoneFootsteps goes into currentFootsteps and
            // quietStoneFootsteps into currentQuietFootsteps.
            c->currentFootsteps = c->*row.steps;
            c->currentQuietFootsteps = c->*row.quiet;
            if (wood) Log::Info("Set customer footsteps to wood");
        }
        if (a) {
            a->currentFootsteps = a->*row.artist;
            if (wood) Log::Info("Set brushmonger footsteps to wood");
        }
        // Reports that the tag is known, even when both characters are null and nothing was set.
        return true;
    }
    return false;
}

void FootstepSelectorScript::OnTriggerEnter(Ref<Collider> other) {
    Collider* o = other.Get();
    if (!o) return;
    GameObject* entering = o->gameObject();
    // Either lookup may find nothing, and Select skips that character. The result is not needed,
    // as an unknown tag changes nothing.
    Select(gameObject()->tag, entering->GetComponentInChildren<CustomerSoundPlayer>(), entering->GetComponentInChildren<BrushmongerSoundScript>());
}

} // namespace bm
