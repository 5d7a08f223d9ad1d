#pragma once
// Base of every behaviour attached to a game object. The engine calls, in this order:
// Awake (when the object is first active), OnEnable, Start (once, before the first Update),
// FixedUpdate / Update / LateUpdate every frame while active and enabled, contact calls after each
// physics step, OnDisable, OnDestroy (when the object goes), OnApplicationQuit.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void enabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    Coroutine StartCoroutine(Routine r);
    void StopCoroutine(Coroutine& c);
    void StopAllCoroutines();
    // Calls fn after `seconds` of game time, unless the component stops its routines first.
    Coroutine Invoke(std::function<void()> fn, float seconds);

    // Named operations that animation events (and SendMessage) can call on this object.
    void RegisterMessage(std::string name, std::function<void()> op);
    bool HandleMessage(std::string_view name);

    // The frame phases a component class has its own code for; the engine calls only those.
    enum FramePhase : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllPhases = 7 };
    template <class T>
    static constexpr uint8_t PhasesOf();

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    // The lifecycle rules, each in one place. Awake once, then OnEnable when the component is
    // enabled on an active object and was not enabled already.
    void CallAwakeAndEnable();
    // OnDisable, when OnEnable was the last of the two to run.
    void CallDisable();
    // Routines stop, then OnDestroy for a component that was awoken.
    void CallDestroy();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool listed_ = false;  // in the engine's start list or phase lists (enabled on an active object)
    uint8_t phases_ = kAllPhases;
    int engineIndex_ = -1;
    uint64_t serial_ = 0;  // creation order, which the phases call in
    RoutineTask* routines_ = nullptr;  // this component's running tasks, linked through the tasks
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

// A phase counts as T's own unless T provably keeps Component's empty one: a member that cannot be
// named from here (private, or overloaded) counts as its own, so no phase is ever skipped wrongly.
template <class T>
constexpr uint8_t Component::PhasesOf() {
    using Empty = void (Component::*)();
    uint8_t p = 0;
    if constexpr (!requires { &T::FixedUpdate; })
        p |= kFixedUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Empty>)
        p |= kFixedUpdate;
    if constexpr (!requires { &T::Update; })
        p |= kUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::Update), Empty>)
        p |= kUpdate;
    if constexpr (!requires { &T::LateUpdate; })
        p |= kLateUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Empty>)
        p |= kLateUpdate;
    return p;
}

#include "platform/core/GameObject.h"

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
