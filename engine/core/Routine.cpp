/*
 * Turns each co_await into a record in the coroutine's shared RoutineState, which World and
 * RoutineHandle work from. The promise creates that state, await_transform fills in the wait, and
 * the body then stays suspended until it is resumed from outside. A Routine owns its frame until
 * Release passes the coroutine handle to the state; one that is never released destroys the frame
 * with itself.
 */
#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace bm {

bool RoutineHandle::IsRunning() const { return state_ && !state_->done; }

void RoutineHandle::Stop() {
    if (state_) World::StopRoutine(state_);
}

// self is weak, so the state does not keep itself alive; await_suspend needs it to set
// child->parent from a raw pointer.
Routine::promise_type::promise_type() : state(std::make_shared<RoutineState>()) { state->self = state; }

std::suspend_always Routine::promise_type::final_suspend() noexcept {
    // Reached after a normal return and after unhandled_exception alike, so done is set either
    // way; suspending here keeps the frame until it is destroyed explicitly.
    state->done = true;
    return {};
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine threw: {}", e.what());
    } catch (...) {
        Log::Error("Routine threw an unknown exception");
    }
}

namespace {
Routine::WaitAwaiter Wait(RoutineState* st, RoutineWait w) {
    st->wait = w;
    st->waitFrame = Time::frameCount;
    return {st};
}
} // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) { return Wait(state.get(), RoutineWait::NextFrame); }

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    state->resumeAt = Time::time + s.seconds;
    return Wait(state.get(), RoutineWait::Seconds);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(SecondsRealtime s) {
    state->resumeAt = Time::unscaledTime + s.seconds;
    return Wait(state.get(), RoutineWait::Realtime);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    state->condition = std::move(u.condition);
    return Wait(state.get(), RoutineWait::Until);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) { return Wait(state.get(), RoutineWait::EndOfFrame); }

// Release empties the by-value child; otherwise its destructor would destroy the frame being
// awaited.
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine child) { return {state.get(), child.Release()}; }

Routine::ChildAwaiter Routine::promise_type::await_transform(const RoutineHandle& running) {
    return {state.get(), running.state()};
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    if (!child) return false;
    state->wait = RoutineWait::Child;
    state->child = child;
    if (!child->started) {
        // A nested routine: same host; it resumes us the moment it finishes.
        child->parent = state->self;
        World::StartRoutine(state->host, child);
    }
    // Covers a handle to a finished routine and a child that ended inside StartRoutine: the wait
    // is cleared and false continues the body without suspending.
    if (child->done) {
        state->wait = RoutineWait::None;
        state->child.reset();
        return false;
    }
    return true;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::shared_ptr<RoutineState> Routine::Release() {
    if (!handle_) return nullptr;
    auto st = handle_.promise().state;
    st->handle = handle_;
    handle_ = nullptr;
    return st;
}

} // namespace bm
