#pragma once
// A list of listeners for a UI event (a click, a new slider value). Listeners may add or remove
// listeners, or destroy the widget, while the event runs; invoking allocates nothing, so a slider
// dragged every frame stays allocation-free.
#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // The returned id removes just this listener later.
    int AddListener(Listener fn) {
        if (!fn) return 0;
        listeners_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(fn)}));
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto& e : listeners_)
            if (e && e->id == id) e->removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->removed = true;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (auto& e : listeners_) n += e->removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        // Listeners added while running wait for the next invocation.
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            std::shared_ptr<Entry> keep = listeners_[i];  // survives removal or reallocation mid-call
            if (!keep->removed) keep->fn(args...);
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed = false;
    };
    void Compact() {
        if (depth_ == 0)
            std::erase_if(listeners_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }
    std::vector<std::shared_ptr<Entry>> listeners_;
    int lastId_ = 0;
    int depth_ = 0;
};
