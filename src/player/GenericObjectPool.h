#pragma once
// A pool component on its own scene object. Idle instances are inactive children of the pool at
// local position zero, kept on a stack so the most recently returned one is handed out first.
// Instances out in use are not tracked: each knows its pool through Orgin.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "player/IObjectPool.h"
#include "player/IPoolable.h"

template <class T>
class GenericObjectPool : public Component, public IObjectPool<T> {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<IPoolable, T>,
                  "pooled objects are poolable components");

public:
    PrefabPtr prefab;  // its root carries the T; compared by identity
    int maxItemInPool = 1000;
    std::vector<Ref<T>> reusableInstances;  // the stack; its top is the back

    void Awake() override {
        // Room for a working set up front; the stack only grows past it and never shrinks.
        reusableInstances.reserve(static_cast<size_t>(std::clamp(maxItemInPool, 0, 63)) + 1);
    }

    // Copies made while the scene was being built were put away before the scene ran, so their
    // engine parts (bodies, shapes, particle buffers, the engine's lists) were never made. Switching
    // all of them on together and off again once the scene runs makes those now, sized for every
    // copy out at once, instead of at each copy's first use in the middle of play.
    void Start() override {
        scratch_.clear();
        scratch_.reserve(reusableInstances.size());
        for (const Ref<T>& r : reusableInstances)
            if (T* t = Alive(r); t && !t->gameObject().activeSelf()) scratch_.push_back(&t->gameObject());
        for (GameObject* go : scratch_) go->SetActive(true);
        for (GameObject* go : scratch_) go->SetActive(false);
        scratch_.clear();
    }

    T* GetPrefabInstance() override {
        if (!reusableInstances.empty()) {
            Ref<T> top = reusableInstances.back();
            reusableInstances.pop_back();
            if (T* t = Alive(top)) {
                GameObject& go = t->gameObject();
                go.transform().SetParent(&this->transform(), false);
                go.transform().localPosition(Vector3(0));
                go.SetActive(true);
                t->Orgin(this);
                t->PrepareToUse();
                return t;
            }
            // Destroyed by someone else while idle: drop the entry and make a fresh copy.
            if (T* dying = top.get()) Destroy(dying->gameObject());
        }
        if (!prefab) {
            if (!warnedNoTemplate_)
                Log::Warning("Pool '" + this->gameObject().name() + "' has no template; it hands out nothing");
            warnedNoTemplate_ = true;  // once per pool: callers may keep asking
            return nullptr;
        }
        GameObject& go = prefab->Instantiate();
        T* t = go.GetComponent<T>();
        if (!t) {
            Log::Error("Pool '" + this->gameObject().name() + "': template '" + prefab->name() +
                       "' has no poolable component of the pool's type");
            Destroy(go);
            return nullptr;
        }
        t->Orgin(this);
        t->PrepareToUse();
        return t;
    }

    void ReturnToPool(T* instance) override {
        if (!instance || instance->isDestroying() || instance->gameObject().isDestroying()) return;
        GameObject& go = instance->gameObject();
        if (!go.activeSelf() && go.transform().parent() == &this->transform() && IsIdle(instance)) {
            // Already idle here: a second entry would hand one object to two users.
            Log::Warning("Pool '" + this->gameObject().name() + "': '" + go.name() + "' was returned twice");
            return;
        }
        go.SetActive(false);
        go.transform().SetParent(&this->transform(), true);
        go.transform().localPosition(Vector3(0));
        reusableInstances.emplace_back(instance);
        // Past the cap the newest go first, which is the one just returned.
        while (reusableInstances.size() > static_cast<size_t>(std::max(maxItemInPool, 0))) {
            Ref<T> top = reusableInstances.back();
            reusableInstances.pop_back();
            if (T* t = top.get()) Destroy(t->gameObject());
        }
    }

    void ReturnToPool(Object* instance) override {
        if (!instance) return;
        if (T* t = dynamic_cast<T*>(instance)) {
            ReturnToPool(t);
            return;
        }
        if (auto* go = dynamic_cast<GameObject*>(instance))
            Destroy(go);
        else if (auto* c = dynamic_cast<Component*>(instance))
            Destroy(c);
    }

    // Replaces the template when a different one is given (dropping the idle copies of the old one)
    // and returns the current template.
    const PrefabPtr& PrefabPool(const PrefabPtr& value) {
        if (value && value != prefab) {
            prefab = value;
            ClearLstPool();
        }
        return prefab;
    }

    // Destroys every idle instance; instances out in use are untouched.
    void ClearLstPool() {
        while (!reusableInstances.empty()) {
            Ref<T> top = reusableInstances.back();
            reusableInstances.pop_back();
            if (T* t = top.get()) Destroy(t->gameObject());
        }
    }

private:
    bool warnedNoTemplate_ = false;
    std::vector<GameObject*> scratch_;

    static T* Alive(const Ref<T>& r) {
        T* t = r.get();
        if (!t || t->isDestroying() || t->gameObject().isDestroying()) return nullptr;
        return t;
    }
    bool IsIdle(const T* instance) const {
        return std::any_of(reusableInstances.begin(), reusableInstances.end(),
                           [instance](const Ref<T>& r) { return r.get() == instance; });
    }
};
