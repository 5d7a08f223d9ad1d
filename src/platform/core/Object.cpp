/*
 * Hands out and recycles the slots behind checked handles: an object takes a slot when it is built
 * and gives it back when it is destroyed, and the slot's generation tells old handles from new
 * ones.
 */
#include "platform/core/Object.h"

#include "platform/core/ProcessState.h"

namespace {
// Only ever grows, so a handle kept from before a reset never resolves to something new.
struct ObjectTable {
    static constexpr bool kKeptOnReset = true;
    std::vector<ObjectRegistry::Slot> slots;
    std::vector<uint32_t> freeList;
};
ObjectTable& Table() { return ProcessState::Part<ObjectTable>(); }
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() { return Table().slots; }

std::vector<uint32_t>& ObjectRegistry::freeList() { return Table().freeList; }

uint32_t ObjectRegistry::Register(Object* o) {
    auto& s = slots();
    auto& f = freeList();
    if (!f.empty()) {
        uint32_t i = f.back();
        f.pop_back();
        // Only the pointer is set: the generation was already raised when the slot was freed.
        s[i].object = o;
        return i;
    }
    s.push_back(Slot{o, 1});
    return static_cast<uint32_t>(s.size() - 1);
}

void ObjectRegistry::Unregister(uint32_t index) {
    auto& s = slots()[index];
    s.object = nullptr;
    // A handle that saw slot 3 at generation 1 no longer matches generation 2, even once the slot
    // is reused.
    ++s.generation;
    freeList().push_back(index);
}

size_t ObjectRegistry::LiveCount() {
    size_t n = 0;
    for (const auto& s : slots())
        if (s.object) ++n;
    return n;
}

Object::Object() : slot_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(slot_); }
