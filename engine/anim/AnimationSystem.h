#pragma once
// AnimationSystem: steps every enabled Animator once per frame, after Update and routines
// and before LateUpdate. Animators install it on first use; Engine::Shutdown removes it.

namespace bm {

class Animator;

class AnimationSystem {
public:
    static void Register(Animator* animator);
    static void Unregister(Animator* animator);
    // One step of every enabled animator (the frame hook; tests may call it directly).
    static void Step(float dt);
};

} // namespace bm
