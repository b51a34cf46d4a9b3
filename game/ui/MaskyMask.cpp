/*
 * Animates a mask's x scale with one routine at a time, whose handle is kept in running_.
 * Enabling, disabling and closing each stop the current routine before anything else, so two of
 * them never write the scale together. The set of clipped graphics is gathered once, in Awake.
 */
#include "game/ui/MaskyMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace bm {

BM_REGISTER_COMPONENT(MaskyMask, Behaviour) {
    t.Field("openCurve", &MaskyMask::openCurve);
    t.Field("closeCurve", &MaskyMask::closeCurve);
    t.Message("Close", &MaskyMask::Close);
}

void MaskyMask::Awake() {
    RectMask* mask = GetComponent<RectMask>();
    if (!mask) mask = gameObject()->AddComponent<RectMask>();
    GameObject* parent = gameObject()->ParentObject();
    GameObject* grandparent = parent ? parent->ParentObject() : nullptr;
    if (!grandparent) return;
    for (Graphic* g : grandparent->GetComponentsInChildren<Graphic>(true))
        if (g->gameObject()->name != KeptUnclipped) mask->AddClippable(g->gameObject());
}

void MaskyMask::OnEnable() {
    StopRoutine(running_);
    // A stopped routine never reaches its own reset of isClosing, so it is cleared here; left
    // true, it would make Close() return early.
    isClosing = false;
    running_ = StartRoutine(Stretch(&openCurve, 1.0f, false));
}

void MaskyMask::OnDisable() {
    StopRoutine(running_);
    isClosing = false;
}

void MaskyMask::Close() {
    if (!isActiveAndEnabled() || isClosing) return;
    StopRoutine(running_);
    isClosing = true;
    running_ = StartRoutine(Stretch(&closeCurve, 0.0f, true));
}

Routine MaskyMask::Stretch(const AnimationCurve* curve, float end, bool closing) {
    const double start = Time::unscaledTime;
    for (;;) {
        const float elapsed = static_cast<float>(Time::unscaledTime - start);
        if (elapsed >= curve->EndTime()) break;
        SetScaleX(curve->Evaluate(elapsed));
        co_await NextFrame{};
    }
    // The loop ends at the first frame on or past the last key, without evaluating it, so the
    // exact end scale is written here.
    SetScaleX(end);
    if (closing) isClosing = false;
}

void MaskyMask::SetScaleX(float x) { transform()->localScale = glm::vec3(x, 1.0f, 1.0f); }

} // namespace bm
