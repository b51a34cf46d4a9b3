#pragma once
// Routines: resumable sequences written as C++20 coroutines and hosted by a Behaviour.
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await Seconds{0.5f}; }
//   }
//   handle = StartRoutine(Blink());
//
// Waits (resumed in the routine step after Update, never in the frame that started the wait,
// except EndOfFrame which resumes at the end of the current frame):
//   co_await NextFrame{};            the next frame
//   co_await Seconds{s};             s seconds of scaled game time (never at time scale 0)
//   co_await SecondsRealtime{s};     s seconds of unscaled time
//   co_await Until{[&]{ return ok; }};  the first frame the condition is true
//   co_await EndOfFrame{};           after rendering of this frame
//   co_await OtherRoutine();         runs it as a child; resumes the moment it finishes
//   co_await handle;                 waits for an already running routine to finish
// A routine that throws is logged and ends. Stopping a routine also stops the child it awaits.

#include <coroutine>
#include <functional>
#include <memory>

namespace bm {

class Behaviour;
struct ObjectAnchor;

struct NextFrame {};
struct Seconds {
    float seconds;
};
struct SecondsRealtime {
    float seconds;
};
struct Until {
    std::function<bool()> condition;
};
struct EndOfFrame {};

struct RoutineState;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    bool IsValid() const { return state_ != nullptr; }
    void Stop();
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineState* state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        RoutineState* state;
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<RoutineState> state;

        promise_type();
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(SecondsRealtime s);
        WaitAwaiter await_transform(Until u);
        WaitAwaiter await_transform(EndOfFrame);
        ChildAwaiter await_transform(Routine child);
        ChildAwaiter await_transform(const RoutineHandle& running);
    };

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine();

    // Takes over the coroutine frame (used by the scheduler).
    std::shared_ptr<RoutineState> Release();

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class RoutineWait { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, Child };

// Internal state of one routine, shared by the scheduler and handles.
struct RoutineState {
    std::coroutine_handle<> handle;
    Behaviour* host = nullptr;
    std::shared_ptr<ObjectAnchor> hostAnchor;
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    std::weak_ptr<RoutineState> self;
    bool started = false;
    bool running = false; // its body is executing right now
    bool done = false;
    bool stopRequested = false;
};

} // namespace bm
