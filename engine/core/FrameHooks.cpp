#include "engine/core/FrameHooks.h"

#include "engine/core/Log.h"

#include <exception>
#include <memory>
#include <vector>

namespace bm {
namespace {

struct Hook {
    FrameHooks::HookId id;
    FramePhase phase;
    std::function<void()> fn;
};

struct HookState {
    std::vector<std::shared_ptr<Hook>> hooks;
    std::vector<std::function<void()>> shutdownHooks;
    FrameHooks::HookId nextHook = 1;
    // The hooks of the phases running now, each phase's at the end while it runs; reused from
    // frame to frame, so running a phase does not allocate.
    std::vector<std::shared_ptr<Hook>> running;
};

HookState& H() {
    static HookState h;
    return h;
}

} // namespace

FrameHooks::HookId FrameHooks::AddHook(FramePhase phase, std::function<void()> fn) {
    auto& h = H();
    h.hooks.push_back(std::make_shared<Hook>(Hook{h.nextHook, phase, std::move(fn)}));
    return h.nextHook++;
}

void FrameHooks::RemoveHook(HookId id) {
    std::erase_if(H().hooks, [id](const std::shared_ptr<Hook>& h) { return h->id == id; });
}

void FrameHooks::AddShutdownHook(std::function<void()> fn) { H().shutdownHooks.push_back(std::move(fn)); }

void FrameHooks::Run(FramePhase phase) {
    // The phase's hooks as they are now: a hook may add or remove hooks, or run a phase.
    auto& h = H();
    const size_t first = h.running.size();
    for (const auto& hook : h.hooks)
        if (hook->phase == phase) h.running.push_back(hook);
    const size_t last = h.running.size();
    for (size_t i = first; i < last; ++i) {
        Hook* hook = h.running[i].get();
        try {
            hook->fn();
        } catch (const std::exception& e) {
            Log::Error("Engine hook threw: {}", e.what());
        }
    }
    h.running.resize(first);
}

void FrameHooks::RunShutdown() {
    auto& h = H();
    auto hooks = std::move(h.shutdownHooks);
    h.shutdownHooks.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    h.hooks.clear();
}

} // namespace bm
