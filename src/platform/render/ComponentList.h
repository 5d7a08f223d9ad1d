#pragma once
// The enabled components of one kind, for the render system's walk: adding and removing are O(1)
// (removal moves the last entry into the gap), and walking touches no other component.
#include <cstddef>
#include <vector>

template <class T>
class ComponentList {
public:
    // `slot` lives in the component and holds its index here, -1 while not listed.
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back({item, &slot});
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        const auto i = static_cast<size_t>(slot);
        items_[i] = items_.back();
        *items_[i].slot = slot;
        items_.pop_back();
        slot = -1;
    }
    size_t size() const { return items_.size(); }
    T* operator[](size_t i) const { return items_[i].item; }

private:
    struct Item {
        T* item;
        int* slot;
    };
    std::vector<Item> items_;
};
