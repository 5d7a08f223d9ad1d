#pragma once
// A list of callbacks for an engine event (a transition ending, the window losing focus).
// A callback may be tied to a subscriber object: once that object is destroyed the callback is
// skipped and dropped, so a scene that went away is never called back. Callbacks may add or
// remove callbacks, or destroy their subscriber, while the list runs; running it allocates nothing.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove; 0 (nothing added) for an empty callback.
    int Add(Callback fn) { return Push(Ref<Object>(), false, std::move(fn)); }
    int Add(Object& subscriber, Callback fn) { return Push(Ref<Object>(&subscriber), true, std::move(fn)); }

    void Remove(int id) {
        for (Entry& e : entries_)
            if (e.id == id) e.removed = true;
        for (Entry& e : pending_)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void Clear() {
        for (Entry& e : entries_) e.removed = true;
        pending_.clear();
        Compact();
    }

    // Callbacks that would still run (subscribers alive, not removed).
    int size() const {
        int n = 0;
        for (const Entry& e : entries_) n += Live(e) ? 1 : 0;
        for (const Entry& e : pending_) n += Live(e) ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        // Callbacks added while running wait in pending_ for the next run, so entries_ never
        // reallocates under a callback that is executing.
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!Live(e)) {
                e.removed = true;
                continue;
            }
            e.fn(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        int id = 0;
        Ref<Object> subscriber;
        bool bound = false;  // tied to a subscriber
        bool removed = false;
        Callback fn;
    };
    static bool Live(const Entry& e) { return !e.removed && (!e.bound || e.subscriber); }

    int Push(Ref<Object> subscriber, bool bound, Callback fn) {
        if (!fn) return 0;
        Entry e{++lastId_, std::move(subscriber), bound, false, std::move(fn)};
        (depth_ > 0 ? pending_ : entries_).push_back(std::move(e));
        return lastId_;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        for (Entry& e : pending_)
            if (!e.removed) entries_.push_back(std::move(e));
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int lastId_ = 0;
    int depth_ = 0;
};
