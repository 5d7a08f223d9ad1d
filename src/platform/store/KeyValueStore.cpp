#include "platform/store/KeyValueStore.h"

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

void KeyValueStore::Install(std::unique_ptr<KeyValueStore> store) {
    CurrentSlot() = std::move(store);
}
