/*
 * Keeps a behaviour's enabled flag and hands routines and delayed calls to World, which runs them
 * with this behaviour as their host.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Reflection.h"

namespace bm {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    // Setting the same value again must not notify World; a real change is stored first, so World
    // sees the new state.
    if (enabled_ == value) return;
    enabled_ = value;
    World::EnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Takes the routine's state out of the argument, so a refused start has to destroy the
    // coroutine frame itself.
    auto state = routine.Release();
    if (!gameObject() || !gameObject()->activeInHierarchy() || IsDestroying()) {
        if (state && state->handle) {
            state->handle.destroy(); // the frame owns the state through its promise: free both
            state->handle = nullptr;
        }
        Log::Error("Routine couldn't be started because the game object \"{}\" is inactive",
                   gameObject() ? gameObject()->name : std::string("?"));
        return {};
    }
    return RoutineHandle(World::StartRoutine(this, std::move(state)));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // A handle of another behaviour's routine, or an empty one, is ignored.
    if (handle.state() && handle.state()->host == this) World::StopRoutine(handle.state());
}

void Behaviour::StopAllRoutines() { World::StopRoutinesOf(this); }

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    World::AddInvoke(this, std::string(method), delaySeconds);
}

void Behaviour::CancelInvoke() { World::CancelInvokes(this); }

BM_REGISTER_COMPONENT(Behaviour, Component) {}

} // namespace bm
