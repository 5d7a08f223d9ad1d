#pragma once
// Base of every component the game keeps exactly one live copy of, reached from anywhere through
// T::Instance(). Later copies destroy their own object when they are created; a copy whose
// dontDestroyOnLoad is set at creation survives every scene change.
//
//   class Observer : public GameSingleton<Observer> {
//       void Awake() override { dontDestroyOnLoad = true; GameSingleton::Awake(); }
//   };
#include <cassert>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "shell/TypeName.h"

template <class T>
class GameSingleton : public Component {
public:
    // The live copy: the stored one, else an active T in the loaded scenes, else a new object named
    // after T carrying a new T. Needs a running engine.
    static T& Instance() {
        if (T* t = instance.get()) return *t;
        assert(Engine::Exists() && "GameSingleton::Instance needs a running engine");
        if (T* found = Engine::Get().FindObjectOfType<T>()) {
            instance = found;
            return *found;
        }
        GameObject& go = GameObject::Create(TypeName());
        T& made = go.AddComponent<T>();  // its Awake runs here, unless a scene is being built
        instance = &made;
        return made;
    }

    // The stored copy without searching or creating one. Teardown paths use it so that a receiver
    // going away at quit does not bring a fresh bus to life just to unregister from it.
    static T* Existing() { return instance.get(); }

    // Creation step: registers or rejects this copy. Overrides call it.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            if (dontDestroyOnLoad) DontDestroyOnLoad(gameObject());
            return;
        }
        if (instance.get() != self) {
            Destroy(gameObject());
            return;
        }
        // Already this copy: Instance() stored it while its scene was still being built, before this
        // step ran, so it still has to leave the scene if it is meant to persist.
        if (dontDestroyOnLoad) DontDestroyOnLoad(gameObject());
    }

    void OnDestroy() override {
        if (instance.get() == static_cast<T*>(this)) instance.reset();
    }

    void OnApplicationQuit() override {
        if (instance.get() != static_cast<T*>(this)) return;
        Destroy(gameObject());
        instance.reset();
    }

    static const std::string& TypeName() {
        static const std::string name = SimpleTypeName(typeid(T));
        return name;
    }

protected:
    bool dontDestroyOnLoad = false;

private:
    // A checked handle: if a copy ever went without its teardown step, this reads empty instead of
    // pointing at freed memory.
    static inline Ref<T> instance;
};
