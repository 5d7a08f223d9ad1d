#pragma once
// An insertion-ordered set: a linked list in insertion order plus a map from each element to its
// node, so removal is constant time. Re-adding a removed element moves it to the end.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

template <class T, class Hash = std::hash<T>, class KeyEqual = std::equal_to<T>>
class LinkedSet {
public:
    using const_iterator = typename std::list<T>::const_iterator;

    LinkedSet() = default;
    // With an equality comparer (and a hash that agrees with it) for the lookups.
    explicit LinkedSet(KeyEqual equal, Hash hash = Hash())
        : dictionary(0, std::move(hash), std::move(equal)) {}

    bool Add(const T& t) {
        if (dictionary.find(t) != dictionary.end()) return false;
        list.push_back(t);
        dictionary.emplace(t, std::prev(list.end()));
        return true;
    }
    bool Remove(const T& t) {
        auto it = dictionary.find(t);
        if (it == dictionary.end()) return false;
        auto node = it->second;
        dictionary.erase(it);
        list.erase(node);
        return true;
    }
    void Clear() {
        dictionary.clear();
        list.clear();
    }
    bool Contains(const T& t) const { return dictionary.find(t) != dictionary.end(); }
    int Count() const { return static_cast<int>(list.size()); }

    const_iterator begin() const { return list.begin(); }
    const_iterator end() const { return list.end(); }

private:
    std::list<T> list;
    std::unordered_map<T, typename std::list<T>::iterator, Hash, KeyEqual> dictionary;
};
