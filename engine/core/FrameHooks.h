#pragma once
// FrameHooks: the points of the frame where engine modules (render, nav, anim, audio, UI ...)
// run their per-frame work. The frame loop (engine/runtime/Engine) runs each phase at its place:
//
//   input → [Input] → scene loads → fixed steps, each followed by [FixedStep] → Start → Update
//   → routines → [Navigation] → [Animation] → LateUpdate → [Render] → end-of-frame routines
//   → [EndOfFrame] → deferred destroys
//
// Within a phase, hooks run in the order they were added; navigation always runs before
// animation, whichever module was installed first. Main thread only.

#include <functional>

namespace bm {

enum class FramePhase {
    Input,        // after input events were applied
    FixedStep,    // after each fixed step's FixedUpdate calls
    Navigation,   // after Update and routines: agents move
    Animation,    // after Navigation: animators pose what moved
    Render,       // after LateUpdate
    EndOfFrame,   // after end-of-frame routines, before destroys
};

class FrameHooks {
public:
    using HookId = int;
    static HookId AddHook(FramePhase phase, std::function<void()> fn);
    static void RemoveHook(HookId id);
    // Run by the engine's shut-down in reverse order of registration (modules release GPU/audio state).
    static void AddShutdownHook(std::function<void()> fn);

    // For the frame loop: runs one phase's hooks (a hook that throws is logged, the rest still run).
    static void Run(FramePhase phase);
    // For the frame loop: runs the shut-down hooks, then forgets every hook.
    static void RunShutdown();
};

} // namespace bm
