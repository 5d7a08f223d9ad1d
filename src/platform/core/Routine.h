#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Guard::IETurnBack() {
//       co_await WaitForSeconds(5);   // game time: stands still while the time scale is 0
//       ChangeState(GuardState::Patrolling);
//   }
//   corTurnBack = StartCoroutine(IETurnBack());
//
// A routine runs synchronously inside StartCoroutine up to its first wait, then is resumed by the
// engine after the frame's Update calls. Stopping it (or deactivating/destroying its object)
// destroys its frame, so nothing after the wait ever runs.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

class Component;
struct RoutineTask;

struct RoutinePromise;

class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    Routine() = default;
    explicit Routine(std::coroutine_handle<RoutinePromise> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine from another runs it as a nested step of the same task.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept;
    void await_resume() const noexcept {}

    std::coroutine_handle<RoutinePromise> release() { return std::exchange(h_, {}); }

private:
    std::coroutine_handle<RoutinePromise> h_;
};

struct RoutinePromise {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;

    // Frames come from a small free-list allocator so restarting routines does not hit the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};

// A handle to a running routine, as StartCoroutine returns it. Empty (false) when the routine has
// finished or was stopped.
class Coroutine {
public:
    Coroutine() = default;
    explicit operator bool() const;
    bool operator==(const Coroutine& o) const { return task_ == o.task_ && serial_ == o.serial_; }

private:
    friend class Component;
    friend class RoutineScheduler;
    Coroutine(RoutineTask* t, uint32_t serial) : task_(t), serial_(serial) {}
    RoutineTask* task_ = nullptr;
    uint32_t serial_ = 0;
};

enum class RoutineWait : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, FixedUpdate };

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
    void await_resume() const noexcept {}
};

// Checked once a frame after the Update calls; also checked at once when awaited.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() const noexcept {}
};

struct RoutineTask {
    std::coroutine_handle<RoutinePromise> top;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    uint32_t serial = 0;
    RoutineWait wait = RoutineWait::None;
    bool running = false;
    bool killRequested = false;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
    RoutineTask* nextFree = nullptr;
    RoutineTask* ownerPrev = nullptr;  // the owner's other tasks
    RoutineTask* ownerNext = nullptr;
    size_t slot = 0;
};

// Owns every running task and resumes them at their point in the frame.
class RoutineScheduler {
public:
    static Coroutine Start(Component& owner, Routine routine);
    static void Stop(Component& owner, const Coroutine& c);
    static void StopAll(Component& owner);
    static void ResumeFrame();  // after Update: next-frame, timed and until waits
    static void ResumeFixed();  // after each fixed step
    static size_t RunningCount();
    static void Shutdown();

private:
    static void Kill(RoutineTask* t);
    static void Release(RoutineTask* t);
    static void Resume(RoutineTask* t);
};
