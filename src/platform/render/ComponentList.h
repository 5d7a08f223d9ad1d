#pragma once
// The enabled components of one kind, for the render system's walk: adding and removing are O(1)
// (removal moves the last entry into the gap), and walking touches no other component.
//
// Each entry can carry a record of what the render system keeps of the component between frames
// (what its draw is made from). A record starts afresh when its component is listed and moves
// with it, so a component that was away is looked at anew when it comes back.
#include <cstddef>
#include <utility>
#include <vector>

struct NoListRecord {};

template <class T, class Record = NoListRecord>
class ComponentList {
public:
    // Room for a busy scene up front: an effect switched on mid-game must not grow the list then.
    ComponentList() { items_.reserve(512); }
    // `slot` lives in the component and holds its index here, -1 while not listed.
    void Add(T* item, int& slot, Record fresh = {}) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back({item, &slot, std::move(fresh)});
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        const auto i = static_cast<size_t>(slot);
        if (i + 1 != items_.size()) {
            items_[i] = std::move(items_.back());
            *items_[i].slot = slot;
        }
        items_.pop_back();
        slot = -1;
    }
    size_t size() const { return items_.size(); }
    T* operator[](size_t i) const { return items_[i].item; }
    Record& record(size_t i) { return items_[i].record; }

private:
    struct Item {
        T* item;
        int* slot;
        [[no_unique_address]] Record record;  // no room taken when there is none
    };
    std::vector<Item> items_;
};
