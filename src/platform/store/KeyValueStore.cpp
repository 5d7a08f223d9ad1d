#include "platform/store/KeyValueStore.h"

#include "platform/core/ProcessState.h"
#include "platform/store/MemoryStore.h"

namespace {
std::unique_ptr<KeyValueStore>& CurrentSlot() {
    static std::unique_ptr<KeyValueStore> slot;
    return slot;
}
}  // namespace

KeyValueStore& KeyValueStore::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = std::make_unique<MemoryStore>();
    return *slot;
}

// Put back between test cases with the rest of the process (platform/core/ProcessState.h).
[[maybe_unused]] static const bool kResetHooked =
    ProcessState::OnReset([] { KeyValueStore::Install(nullptr); });

void KeyValueStore::Install(std::unique_ptr<KeyValueStore> store) {
    CurrentSlot() = std::move(store);
}
