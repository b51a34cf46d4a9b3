/*
 * Looks up the animator and audio source once in Start, then lets each sale message use whichever
 * of the two is present.
 */
#include "game/agents/RegisterTrigger.h"

#include "engine/core/Reflection.h"

namespace bm {

BM_REGISTER_COMPONENT(RegisterTrigger, Behaviour) { t.Message("OnPaintingSold", &RegisterTrigger::OnPaintingSold); }

void RegisterTrigger::Start() {
    animator = GetComponent<Animator>();
    audioSource = GetComponent<AudioSource>();
}

void RegisterTrigger::OnPaintingSold() {
    if (Animator* a = animator.Get()) a->SetTrigger("Purchase");
    if (AudioSource* s = audioSource.Get()) s->Play();
}

} // namespace bm
