#pragma once
// The typed key/value table behind both stores (the SQLite store keeps one as its read cache).
// Lookups take a string_view and build no string; overwriting a key of the same type allocates
// nothing (a string value reuses its capacity when it fits).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

using StoreValue = std::variant<int, float, std::string>;

class StoreValues {
public:
    const StoreValue* Find(std::string_view key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }

    template <class T>
    T Get(std::string_view key, T def) const {
        const StoreValue* v = Find(key);
        if (const T* typed = v ? std::get_if<T>(v) : nullptr) return *typed;
        return def;
    }

    void Set(std::string_view key, int value) { Assign(key, value); }
    void Set(std::string_view key, float value) { Assign(key, value); }
    void Set(std::string_view key, std::string_view value) {
        auto it = map_.find(key);
        if (it == map_.end()) {
            map_.emplace(std::string(key), std::string(value));
        } else if (auto* s = std::get_if<std::string>(&it->second)) {
            s->assign(value);
        } else {
            it->second = std::string(value);
        }
    }

    bool Contains(std::string_view key) const { return map_.find(key) != map_.end(); }
    void Clear() { map_.clear(); }
    size_t size() const { return map_.size(); }

private:
    template <class T>
    void Assign(std::string_view key, T value) {
        auto it = map_.find(key);
        if (it == map_.end())
            map_.emplace(std::string(key), value);
        else
            it->second = value;
    }

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, StoreValue, Hash, std::equal_to<>> map_;
};
