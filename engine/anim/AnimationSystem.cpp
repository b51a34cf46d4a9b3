#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace bm {
namespace {

struct AnimState {
    bool installed = false;
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Animator>> stepping; // the animators of the step running now, storage reused
};

AnimState& A() {
    static AnimState a;
    return a;
}

} // namespace

void AnimationSystem::Register(Animator* animator) {
    auto& a = A();
    if (!a.installed) {
        a.installed = true;
        FrameHooks::AddHook(FramePhase::Animation, [] { Step(Time::deltaTime); });
        FrameHooks::AddShutdownHook([] {
            A().animators.clear();
            A().installed = false;
        });
    }
    for (auto& r : a.animators)
        if (r.Get() == animator) return;
    a.animators.emplace_back(animator);
}

void AnimationSystem::Unregister(Animator* animator) {
    std::erase_if(A().animators, [animator](const Ref<Animator>& r) { return !r || r.Get() == animator; });
}

void AnimationSystem::Step(float dt) {
    auto& a = A();
    a.stepping.assign(a.animators.begin(), a.animators.end());
    for (auto& r : a.stepping)
        if (Animator* an = r.Get(); an && an->isActiveAndEnabled()) an->Step(dt * an->speed);
    a.stepping.clear();
    std::erase_if(A().animators, [](const Ref<Animator>& r) { return !r; });
}

} // namespace bm
