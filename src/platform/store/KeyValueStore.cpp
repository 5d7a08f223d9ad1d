/*
 * Keeps the current store in a ProcessState slot and fills an empty slot with a MemoryStore on the
 * next Current().
 */
#include "platform/store/KeyValueStore.h"

#include "platform/core/ProcessState.h"
#include "platform/store/MemoryStore.h"

namespace {
struct Installed {
    std::unique_ptr<KeyValueStore> store;
};
std::unique_ptr<KeyValueStore>& CurrentSlot() { return ProcessState::Part<Installed>().store; }
}  // namespace

KeyValueStore& KeyValueStore::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<MemoryStore>();
    return *slot;
}

// Destroys the previous store, so references from an earlier Current() must not outlive this call.
void KeyValueStore::Install(std::unique_ptr<KeyValueStore> store) {
    CurrentSlot() = std::move(store);
}
