#include "engine/core/FrameHooks.h"

#include "engine/core/Log.h"

#include <exception>
#include <vector>

namespace bm {
namespace {

struct Hook {
    FrameHooks::HookId id;
    FramePhase phase;
    std::function<void()> fn;
};

struct HookState {
    std::vector<Hook> hooks;
    std::vector<std::function<void()>> shutdownHooks;
    FrameHooks::HookId nextHook = 1;
};

HookState& H() {
    static HookState h;
    return h;
}

} // namespace

FrameHooks::HookId FrameHooks::AddHook(FramePhase phase, std::function<void()> fn) {
    auto& h = H();
    h.hooks.push_back({h.nextHook, phase, std::move(fn)});
    return h.nextHook++;
}

void FrameHooks::RemoveHook(HookId id) {
    std::erase_if(H().hooks, [id](const Hook& h) { return h.id == id; });
}

void FrameHooks::AddShutdownHook(std::function<void()> fn) { H().shutdownHooks.push_back(std::move(fn)); }

void FrameHooks::Run(FramePhase phase) {
    // A copy: a hook may add or remove hooks.
    std::vector<Hook> now;
    for (const auto& h : H().hooks)
        if (h.phase == phase) now.push_back(h);
    for (auto& h : now) {
        try {
            h.fn();
        } catch (const std::exception& e) {
            Log::Error("Engine hook threw: {}", e.what());
        }
    }
}

void FrameHooks::RunShutdown() {
    auto& h = H();
    auto hooks = std::move(h.shutdownHooks);
    h.shutdownHooks.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    h.hooks.clear();
}

} // namespace bm
