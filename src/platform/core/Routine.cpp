/*
 * Runs coroutines as tasks that belong to a component. Start takes over the frame, runs it to its
 * first wait and keeps it in one list shared by all owners; the wait types write what they wait
 * for into the task, and ResumeFrame and ResumeFixed resume those that are ready. A nested routine
 * shares its parent's task, whose leaf names the frame to resume. Finished and stopped tasks go
 * back to a free list and leave a hole in the task list, closed after the pass. Tasks and small
 * frames come from blocks that stay until Shutdown.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Time.h"

namespace {
// Size-class free lists for coroutine frames (main thread only).
constexpr size_t kGrain = 64;
constexpr size_t kClasses = 32;  // frames up to 2 KiB are recycled
// Frames and tasks are carved from blocks sized for a busy scene at the first routine, so a new
// peak of routines in the middle of play (everyone reacting at once) finds room without the heap.
constexpr size_t kFrameBlockBytes = 256 * 1024;
constexpr size_t kTaskBlock = 1024;

struct RoutinePools {
    void* free[kClasses] = {};
    std::vector<std::unique_ptr<std::byte[]>> frameBlocks;
    size_t frameBlockUsed = kFrameBlockBytes;  // of the last block
    std::vector<std::unique_ptr<RoutineTask[]>> taskBlocks;

    std::vector<RoutineTask*> tasks;  // every running task, in start order
    size_t deadTasks = 0;
    RoutineTask* freeTasks = nullptr;
    uint32_t serial = 0;

    RoutinePools() = default;
    RoutinePools(const RoutinePools&) = delete;
    RoutinePools& operator=(const RoutinePools&) = delete;
    // Whatever still runs ends before its frames' blocks go.
    ~RoutinePools() { RoutineScheduler::Shutdown(); }
};
RoutinePools& P() { return ProcessState::Part<RoutinePools>(); }

void* CarveFrame(size_t bytes) {
    // The rest of the old block is left unused. Pooled pieces are far smaller than a block, so a
    // new one has room.
    if (P().frameBlockUsed + bytes > kFrameBlockBytes) {
        P().frameBlocks.reserve(16);
        P().frameBlocks.push_back(std::make_unique<std::byte[]>(kFrameBlockBytes));
        P().frameBlockUsed = 0;
    }
    void* p = P().frameBlocks.back().get() + P().frameBlockUsed;
    P().frameBlockUsed += bytes;
    return p;
}

RoutineTask* AllocTask() {
    if (!P().freeTasks) {
        P().taskBlocks.reserve(16);
        P().taskBlocks.push_back(std::make_unique<RoutineTask[]>(kTaskBlock));
        RoutineTask* block = P().taskBlocks.back().get();
        for (size_t i = kTaskBlock; i-- > 0;) {
            block[i].nextFree = P().freeTasks;
            P().freeTasks = &block[i];
        }
        // Room for every task these blocks hold, so starting one never grows the list.
        P().tasks.reserve(P().taskBlocks.size() * kTaskBlock);
    }
    RoutineTask* t = P().freeTasks;
    P().freeTasks = t->nextFree;
    *t = RoutineTask{};
    t->serial = ++P().serial;
    return t;
}

void CompactTasks() {
    if (P().deadTasks == 0) return;
    size_t w = 0;
    for (RoutineTask* t : P().tasks)
        if (t) {
            // Release finds a task in the list by its slot, so the slot must follow the move.
            t->slot = w;
            P().tasks[w++] = t;
        }
    P().tasks.resize(w);
    P().deadTasks = 0;
}
}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
    // Rounds up to 64-byte classes: 200 bytes gives (200 + 63) / 64 = 4, a 256-byte piece.
    // operator delete must compute the same class, or the piece would land in the wrong list.
    const size_t cls = (size + kGrain - 1) / kGrain;
    if (cls < kClasses && P().free[cls]) {
        void* p = P().free[cls];
        P().free[cls] = *static_cast<void**>(p);
        return p;
    }
    if (cls < kClasses) return CarveFrame(cls * kGrain);
    return ::operator new(size);
}

void RoutinePromise::operator delete(void* p, std::size_t size) noexcept {
    const size_t cls = (size + kGrain - 1) / kGrain;
    if (cls < kClasses) {
        *static_cast<void**>(p) = P().free[cls];
        P().free[cls] = p;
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
        // The parent goes on at once within the same Resume, so it becomes the leaf again.
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    // Control returns to Resume; the frame stays suspended at its end, so top.done() is true there
    // and the task is released.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) noexcept {
    RoutinePromise& child = h_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = h_;
    // Routines are created suspended, so returning the child's handle is what starts it.
    return h_;
}

// Tasks are reused, so the pointer alone is not enough: the serial must still be the one given at
// Start.
Coroutine::operator bool() const { return task_ && task_->serial == serial_ && task_->top; }

namespace {
void SetWait(std::coroutine_handle<RoutinePromise> h, RoutineWait w, double until) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    t->wait = w;
    t->until = until;
    // Lets ResumeFrame hold next-frame and timed waits until a later frame, even
    // WaitForSeconds(0).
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
    // ResumeFrame polls the predicate from the task, so it moves there out of the awaiter.
    if (RoutineTask* t = h.promise().task) t->predicate = std::move(predicate);
}

void RoutineScheduler::Release(RoutineTask* t) {
    // Destroying the top frame destroys any nested routine it awaits.
    if (t->top) t->top.destroy();
    t->top = {};
    t->leaf = {};
    t->predicate = nullptr;
    if (Component* o = t->owner) {
        // No previous task means t is the head, so the owner's head moves on instead.
        if (t->ownerPrev)
            t->ownerPrev->ownerNext = t->ownerNext;
        else if (o->routines_ == t)
            o->routines_ = t->ownerNext;
        if (t->ownerNext) t->ownerNext->ownerPrev = t->ownerPrev;
    }
    t->ownerPrev = t->ownerNext = nullptr;
    t->owner = nullptr;
    if (t->slot < P().tasks.size() && P().tasks[t->slot] == t) {
        // A hole rather than an erase: ResumeFrame and ResumeFixed walk by index, and the other
        // tasks' slots stay right.
        P().tasks[t->slot] = nullptr;
        ++P().deadTasks;
    }
    ++t->serial;  // old Coroutine handles stop matching
    t->nextFree = P().freeTasks;
    P().freeTasks = t;
}

void RoutineScheduler::Kill(RoutineTask* t) {
    // A frame may only be destroyed while suspended, so a routine that stops itself is flagged and
    // Resume releases it afterwards.
    if (t->running) {
        t->killRequested = true;  // destroyed when it next suspends
        return;
    }
    Release(t);
}

void RoutineScheduler::Resume(RoutineTask* t) {
    t->wait = RoutineWait::None;
    t->running = true;
    // Resumes the innermost routine; if it ends, its parent goes on within this same call.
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
    // Linked at the head of the owner's list before the first run, so a StopAll from inside the
    // routine finds it.
    t->ownerNext = owner.routines_;
    if (owner.routines_) owner.routines_->ownerPrev = t;
    owner.routines_ = t;
    t->slot = P().tasks.size();
    P().tasks.push_back(t);
    // Kept before the run: Release raises the serial, and the task may already serve another
    // routine when Resume returns.
    const uint32_t serial = t->serial;
    Resume(t);
    if (t->serial != serial) return {};  // finished or stopped during its first run
    return Coroutine(t, serial);
}

void RoutineScheduler::Stop(Component& owner, const Coroutine& c) {
    // A stale handle, or one of another component's routines, is ignored.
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
    // Routines started during the pass land at n or later and wait for the next one.
    const size_t n = P().tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = P().tasks[i];
        if (!t || t->running) continue;
        bool ready = false;
        switch (t->wait) {
            case RoutineWait::NextFrame: ready = frame > t->frame; break;
            // The small margin lets a wait end when rounding leaves the clock just short of its
            // target.
            case RoutineWait::GameSeconds: ready = frame > t->frame && now >= t->until - 1e-9; break;
            case RoutineWait::RealSeconds: ready = frame > t->frame && real >= t->until - 1e-9; break;
            case RoutineWait::Until: ready = t->predicate && t->predicate(); break;
            default: break;
        }
        // The predicate may have stopped this very routine, so the slot is checked again.
        if (ready && P().tasks[i] == t) Resume(t);
    }
    CompactTasks();
}

void RoutineScheduler::ResumeFixed() {
    const size_t n = P().tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = P().tasks[i];
        if (t && !t->running && t->wait == RoutineWait::FixedUpdate) Resume(t);
    }
    CompactTasks();
}

size_t RoutineScheduler::RunningCount() {
    size_t c = 0;
    for (RoutineTask* t : P().tasks)
        if (t) ++c;
    return c;
}

void RoutineScheduler::Shutdown() {
    std::vector<RoutineTask*> all;
    for (RoutineTask* t : P().tasks)
        if (t) all.push_back(t);
    for (RoutineTask* t : all) Release(t);
    P().tasks.clear();
    P().deadTasks = 0;
    // The free lists point into the blocks, so they are emptied along with them; a leftover entry
    // would hand out freed memory.
    P().freeTasks = nullptr;
    P().taskBlocks.clear();
    for (auto& head : P().free) head = nullptr;
    P().frameBlocks.clear();
    // Counts as full, so the next carve makes a new block instead of reaching for one that is
    // gone.
    P().frameBlockUsed = kFrameBlockBytes;
}
