#pragma once
// The components one frame phase calls (those waiting for Start, or those with an Update, a
// LateUpdate or a FixedUpdate), in creation order. The engine keeps a component listed while it is
// enabled on an active object, so a phase walks only what it calls.
//
// Changes are safe while the list is walked: a removed entry leaves a hole (closed by Compact at the
// frame's end) and an entry inserted before the walk's position moves the position with it. So a
// component enabled during the walk is called in it when it comes later in creation order, and not
// when it comes earlier: the order a walk over every component would give.
#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

class PhaseList {
public:
    // Room for a busy scene up front: an effect switched on mid-game must not grow the list then.
    PhaseList() { entries_.reserve(1024); }
    // `serial` is the component's creation number: it keeps the list in creation order.
    void Add(Component* c, uint64_t serial);
    void Remove(uint64_t serial);
    // Calls fn for each listed component created before `serialEnd`.
    template <class F>
    void Walk(uint64_t serialEnd, F&& fn) {
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            const Entry e = entries_[cursor_];
            if (e.serial >= serialEnd) break;
            if (e.component) fn(e.component);
        }
        cursor_ = kNotWalking;
    }
    void Compact();
    size_t size() const { return entries_.size() - holes_; }

private:
    static constexpr size_t kNotWalking = SIZE_MAX;
    struct Entry {
        uint64_t serial;
        Component* component;  // null: a hole, kept until Compact
    };
    size_t Find(uint64_t serial) const;

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    size_t cursor_ = kNotWalking;
};
