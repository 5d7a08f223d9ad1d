/*
 * Keeps components sorted by serial, so adding and removing find their place by binary search,
 * also in the middle of a walk.
 */
#include "platform/core/PhaseList.h"

#include <algorithm>

size_t PhaseList::Find(uint64_t serial) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const Entry& e, uint64_t s) { return e.serial < s; });
    return static_cast<size_t>(it - entries_.begin());
}

void PhaseList::Add(Component* c, uint64_t serial) {
    const size_t i = Find(serial);
    if (i < entries_.size() && entries_[i].serial == serial) {
        // Back into its own hole: nothing moves.
        if (!entries_[i].component) --holes_;
        entries_[i].component = c;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), Entry{serial, c});
    // With the walk at 3, an insert at 1 pushes the current entry to 4; without this step it would
    // be called twice.
    if (cursor_ != kNotWalking && i <= cursor_) ++cursor_;
}

void PhaseList::Remove(uint64_t serial) {
    const size_t i = Find(serial);
    if (i >= entries_.size() || entries_[i].serial != serial || !entries_[i].component) return;
    entries_[i].component = nullptr;
    ++holes_;
}

void PhaseList::Compact() {
    // Closing holes would shift entries under the cursor, so nothing is closed during a walk.
    if (holes_ == 0 || cursor_ != kNotWalking) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
}
