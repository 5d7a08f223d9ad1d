#include "platform/core/ProcessState.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
struct Adopted {
    void* memory = nullptr;
    void (*make)(void*) = nullptr;
    void (*unmake)(void*) = nullptr;
    bool keptOnReset = false;
};

// Room for every module's part; a fixed table, so taking a part never moves the others' records.
constexpr size_t kMaxParts = 64;

struct Holder {
    std::mutex mutex;  // parts may be first reached from a worker thread
    std::array<Adopted, kMaxParts> parts{};
    size_t count = 0;
};

// Made at the first part, which may come from another source's static initializer; never
// destroyed, like the parts it holds.
Holder& TheHolder() {
    static Holder* holder = new Holder;
    return *holder;
}
}  // namespace

void* ProcessState::Adopt(const Kind& kind) {
    Holder& h = TheHolder();
    void* memory = ::operator new(kind.size, std::align_val_t(kind.align));
    kind.make(memory);
    std::lock_guard lock(h.mutex);
    if (h.count == kMaxParts) {
        // A programming error (the table is sized for the engine's modules), found at start-up.
        std::fputs("ProcessState: more parts than the table has room for\n", stderr);
        std::abort();
    }
    h.parts[h.count++] = Adopted{memory, kind.make, kind.unmake, kind.keptOnReset};
    return memory;
}

void ProcessState::Reset() {
    if (Engine::Exists()) {
        Log::Error("ProcessState::Reset while an engine runs; nothing was reset");
        return;
    }
    Holder& h = TheHolder();
    // Last made first, one part at a time in place, so a part whose teardown writes to the log
    // (made before it) finds the log whole.
    size_t i;
    {
        std::lock_guard lock(h.mutex);
        i = h.count;
    }
    while (i-- > 0) {
        Adopted a;
        {
            std::lock_guard lock(h.mutex);
            a = h.parts[i];
        }
        if (a.keptOnReset) continue;
        a.unmake(a.memory);
        a.make(a.memory);
    }
}
