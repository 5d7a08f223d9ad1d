#pragma once
// A named thing in a scene: a transform, a tag, a layer, an active flag and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class Component;
class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or under `parent`, in the parent's scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void layer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* c : transform_.children())
            c->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component of this object that registered it.
    bool SendMessage(std::string_view name);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;
    void Attach(std::unique_ptr<Component> c, uint8_t phases);
    void OnParentChanged();
    void RefreshActive(bool parentActive);

    Transform transform_;
    Scene* scene_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    size_t sceneIndex_ = 0;
};

// Deferred to the end of the frame; the object reads as absent through Refs from then on.
void Destroy(GameObject* go);
void Destroy(Component* c);
inline void Destroy(GameObject& go) { Destroy(&go); }
// Moves a root object (and its children) into the persistent scene.
void DontDestroyOnLoad(GameObject& go);

#include "platform/core/Component.h"

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), Component::PhasesOf<T>());
    return ref;
}
template <class T>
T* GameObject::GetComponent() const {
    // A final class is its own exact type: comparing types is far cheaper than a failing cast,
    // which the UI walk pays for every child every frame.
    if constexpr (std::is_final_v<T>) {
        for (auto& c : components_)
            if (typeid(*c) == typeid(T) && !c->isDestroying()) return static_cast<T*>(c.get());
    } else {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    }
    return nullptr;
}
template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
}
