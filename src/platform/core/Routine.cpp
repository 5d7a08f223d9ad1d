#include "platform/core/Routine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace {
// Size-class free lists for coroutine frames (main thread only).
constexpr size_t kGrain = 64;
constexpr size_t kClasses = 32;  // frames up to 2 KiB are recycled
void* g_free[kClasses] = {};

// Frames and tasks are carved from blocks sized for a busy scene at the first routine, so a new
// peak of routines in the middle of play (everyone reacting at once) finds room without the heap.
constexpr size_t kFrameBlockBytes = 256 * 1024;
constexpr size_t kTaskBlock = 1024;
std::vector<std::unique_ptr<std::byte[]>> g_frameBlocks;
size_t g_frameBlockUsed = kFrameBlockBytes;  // of the last block
std::vector<std::unique_ptr<RoutineTask[]>> g_taskBlocks;

std::vector<RoutineTask*> g_tasks;  // every running task, in start order
size_t g_deadTasks = 0;
RoutineTask* g_freeTasks = nullptr;
uint32_t g_serial = 0;

void* CarveFrame(size_t bytes) {
    if (g_frameBlockUsed + bytes > kFrameBlockBytes) {
        g_frameBlocks.reserve(16);
        g_frameBlocks.push_back(std::make_unique<std::byte[]>(kFrameBlockBytes));
        g_frameBlockUsed = 0;
    }
    void* p = g_frameBlocks.back().get() + g_frameBlockUsed;
    g_frameBlockUsed += bytes;
    return p;
}

RoutineTask* AllocTask() {
    if (!g_freeTasks) {
        g_taskBlocks.reserve(16);
        g_taskBlocks.push_back(std::make_unique<RoutineTask[]>(kTaskBlock));
        RoutineTask* block = g_taskBlocks.back().get();
        for (size_t i = kTaskBlock; i-- > 0;) {
            block[i].nextFree = g_freeTasks;
            g_freeTasks = &block[i];
        }
        // Room for every task these blocks hold, so starting one never grows the list.
        g_tasks.reserve(g_taskBlocks.size() * kTaskBlock);
    }
    RoutineTask* t = g_freeTasks;
    g_freeTasks = t->nextFree;
    *t = RoutineTask{};
    t->serial = ++g_serial;
    return t;
}

void CompactTasks() {
    if (g_deadTasks == 0) return;
    size_t w = 0;
    for (RoutineTask* t : g_tasks)
        if (t) {
            t->slot = w;
            g_tasks[w++] = t;
        }
    g_tasks.resize(w);
    g_deadTasks = 0;
}
}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
    const size_t cls = (size + kGrain - 1) / kGrain;
    if (cls < kClasses && g_free[cls]) {
        void* p = g_free[cls];
        g_free[cls] = *static_cast<void**>(p);
        return p;
    }
    if (cls < kClasses) return CarveFrame(cls * kGrain);
    return ::operator new(size);
}

void RoutinePromise::operator delete(void* p, std::size_t size) noexcept {
    const size_t cls = (size + kGrain - 1) / kGrain;
    if (cls < kClasses) {
        *static_cast<void**>(p) = g_free[cls];
        g_free[cls] = p;
        return;
    }
    ::operator delete(p);
}

void RoutinePromise::unhandled_exception() noexcept {
    std::fputs("a routine threw an exception\n", stderr);
    std::abort();
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept {
    RoutinePromise& child = h_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = h_;
    return h_;
}

Coroutine::operator bool() const { return task_ && task_->serial == serial_ && task_->top; }

namespace {
void SetWait(std::coroutine_handle<RoutinePromise> h, RoutineWait w, double until) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->wait = w;
    t->until = until;
    t->frame = Time::frameCount();
    t->leaf = h;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    SetWait(h, RoutineWait::GameSeconds, Time::time() + seconds);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    SetWait(h, RoutineWait::RealSeconds, Time::realtimeSinceStartup() + seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    SetWait(h, RoutineWait::NextFrame, 0);
}
void WaitForFixedUpdate::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    SetWait(h, RoutineWait::FixedUpdate, 0);
}
void WaitUntil::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    SetWait(h, RoutineWait::Until, 0);
    if (RoutineTask* t = h.promise().task) t->predicate = std::move(predicate);
}

void RoutineScheduler::Release(RoutineTask* t) {
    // Destroying the top frame destroys any nested routine it awaits.
    if (t->top) t->top.destroy();
    t->top = {};
    t->leaf = {};
    t->predicate = nullptr;
    if (Component* o = t->owner) {
        if (t->ownerPrev)
            t->ownerPrev->ownerNext = t->ownerNext;
        else if (o->routines_ == t)
            o->routines_ = t->ownerNext;
        if (t->ownerNext) t->ownerNext->ownerPrev = t->ownerPrev;
    }
    t->ownerPrev = t->ownerNext = nullptr;
    t->owner = nullptr;
    if (t->slot < g_tasks.size() && g_tasks[t->slot] == t) {
        g_tasks[t->slot] = nullptr;
        ++g_deadTasks;
    }
    ++t->serial;  // old Coroutine handles stop matching
    t->nextFree = g_freeTasks;
    g_freeTasks = t;
}

void RoutineScheduler::Kill(RoutineTask* t) {
    if (t->running) {
        t->killRequested = true;  // destroyed when it next suspends
        return;
    }
    Release(t);
}

void RoutineScheduler::Resume(RoutineTask* t) {
    t->wait = RoutineWait::None;
    t->running = true;
    t->leaf.resume();
    t->running = false;
    if (t->top.done() || t->killRequested) Release(t);
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.release();
    if (!h) return {};
    RoutineTask* t = AllocTask();
    t->top = h;
    t->leaf = h;
    t->owner = &owner;
    h.promise().task = t;
    t->ownerNext = owner.routines_;
    if (owner.routines_) owner.routines_->ownerPrev = t;
    owner.routines_ = t;
    t->slot = g_tasks.size();
    g_tasks.push_back(t);
    const uint32_t serial = t->serial;
    Resume(t);
    if (t->serial != serial) return {};  // finished or stopped during its first run
    return Coroutine(t, serial);
}

void RoutineScheduler::Stop(Component& owner, const Coroutine& c) {
    if (!c || c.task_->owner != &owner) return;
    Kill(c.task_);
}

void RoutineScheduler::StopAll(Component& owner) {
    // Releasing destroys frames, whose locals may stop other routines of the owner: start over
    // from the head after each release. Running ones stay listed until they suspend.
    RoutineTask* t = owner.routines_;
    while (t) {
        if (t->running) {
            t->killRequested = true;
            t = t->ownerNext;
        } else {
            Release(t);
            t = owner.routines_;
        }
    }
}

void RoutineScheduler::ResumeFrame() {
    const uint64_t frame = Time::frameCount();
    const double now = Time::time();
    const double real = Time::realtimeSinceStartup();
    const size_t n = g_tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = g_tasks[i];
        if (!t || t->running) continue;
        bool ready = false;
        switch (t->wait) {
            case RoutineWait::NextFrame: ready = frame > t->frame; break;
            case RoutineWait::GameSeconds: ready = frame > t->frame && now >= t->until - 1e-9; break;
            case RoutineWait::RealSeconds: ready = frame > t->frame && real >= t->until - 1e-9; break;
            case RoutineWait::Until: ready = t->predicate && t->predicate(); break;
            default: break;
        }
        if (ready && g_tasks[i] == t) Resume(t);
    }
    CompactTasks();
}

void RoutineScheduler::ResumeFixed() {
    const size_t n = g_tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = g_tasks[i];
        if (t && !t->running && t->wait == RoutineWait::FixedUpdate) Resume(t);
    }
    CompactTasks();
}

size_t RoutineScheduler::RunningCount() {
    size_t c = 0;
    for (RoutineTask* t : g_tasks)
        if (t) ++c;
    return c;
}

void RoutineScheduler::Shutdown() {
    std::vector<RoutineTask*> all;
    for (RoutineTask* t : g_tasks)
        if (t) all.push_back(t);
    for (RoutineTask* t : all) Release(t);
    g_tasks.clear();
    g_deadTasks = 0;
    g_freeTasks = nullptr;
    g_taskBlocks.clear();
    for (auto& head : g_free) head = nullptr;
    g_frameBlocks.clear();
    g_frameBlockUsed = kFrameBlockBytes;
}
