#include "platform/core/Object.h"

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
    static std::vector<Slot> s;
    return s;
}

std::vector<uint32_t>& ObjectRegistry::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

uint32_t ObjectRegistry::Register(Object* o) {
    auto& s = slots();
    auto& f = freeList();
    if (!f.empty()) {
        uint32_t i = f.back();
        f.pop_back();
        s[i].object = o;
        return i;
    }
    s.push_back(Slot{o, 1});
    return static_cast<uint32_t>(s.size() - 1);
}

void ObjectRegistry::Unregister(uint32_t index) {
    auto& s = slots()[index];
    s.object = nullptr;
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
