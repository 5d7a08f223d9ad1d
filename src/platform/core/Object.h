#pragma once
// Base of everything that lives in a scene (game objects and components), and Ref<T>, the checked
// handle through which objects hold each other. A Ref reads as empty once its object is destroyed,
// so a routine or callback that outlives its target simply finds nothing there.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class Object;

// A slot table: each live object owns one slot; a handle stores the slot index and the generation
// it saw. Destroying an object bumps the generation, so every old handle stops resolving.
class ObjectRegistry {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t Register(Object* o);
    static void Unregister(uint32_t index);
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index >= slots().size()) return nullptr;
        const Slot& s = slots()[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static uint32_t Generation(uint32_t index) { return slots()[index].generation; }
    static size_t LiveCount();

private:
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    int GetInstanceID() const { return static_cast<int>(slot_); }

    // True between Destroy() and the end of the frame, when the object really goes.
    bool isDestroying() const { return destroying_; }

    uint32_t slotIndex() const { return slot_; }
    uint32_t slotGeneration() const { return ObjectRegistry::Generation(slot_); }

protected:
    std::string name_;

private:
    friend class GameObject;
    friend class Component;
    friend class Engine;
    uint32_t slot_;
    bool destroying_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Set(p); }
    Ref(T& p) { Set(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Set(other.get());
    }

    T* get() const {
        if (!ptr_) return nullptr;
        return ObjectRegistry::Resolve(index_, generation_) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; }

    // Same target, even if it is gone: for removal from lists keyed by the original object.
    bool SameTarget(const Ref& o) const { return ptr_ == o.ptr_ && index_ == o.index_ && generation_ == o.generation_; }

private:
    void Set(T* p) {
        ptr_ = p;
        if (p) {
            const Object* o = static_cast<const Object*>(p);
            index_ = o->slotIndex();
            generation_ = o->slotGeneration();
        }
    }
    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}
