#pragma once
// An object template: a named recipe that builds a fresh, fully wired object tree. Instantiating
// runs the recipe with lifecycle calls held back, so Awake sees the wired fields, as when an editor
// copies a template.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/MathTypes.h"

class GameObject;
class Transform;

class Prefab {
public:
    using Recipe = std::function<void(GameObject& root)>;
    Prefab(std::string name, Recipe recipe, bool active = true)
        : name_(std::move(name)), recipe_(std::move(recipe)), active_(active) {}

    const std::string& name() const { return name_; }
    bool active() const { return active_; }

    // Under `parent` (keeping the recipe's local placement) or at the scene root.
    GameObject& Instantiate(Transform* parent = nullptr) const;
    GameObject& Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;
    template <class T>
    T* InstantiateAs(Transform* parent = nullptr) const;

private:
    std::string name_;
    Recipe recipe_;
    bool active_;
};

using PrefabPtr = std::shared_ptr<const Prefab>;

inline PrefabPtr MakePrefab(std::string name, Prefab::Recipe recipe, bool active = true) {
    return std::make_shared<const Prefab>(std::move(name), std::move(recipe), active);
}

#include "platform/core/GameObject.h"

template <class T>
T* Prefab::InstantiateAs(Transform* parent) const {
    return Instantiate(parent).GetComponent<T>();
}
