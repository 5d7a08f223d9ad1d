/*
 * Builds a prefab's object tree between BeginBuild and EndBuild, running the recipe on a new root
 * each time.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Engine.h"

GameObject& Prefab::Instantiate(Transform* parent) const {
    Engine& e = Engine::Get();
    e.BeginBuild();
    GameObject& root = GameObject::Create(name_, parent);
    if (recipe_) recipe_(root);
    // Switched off before EndBuild, while the build is still open.
    if (!active_) root.SetActive(false);
    e.EndBuild(root);
    return root;
}

GameObject& Prefab::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    Engine& e = Engine::Get();
    e.BeginBuild();
    GameObject& root = GameObject::Create(name_, parent);
    if (recipe_) recipe_(root);
    // After the recipe, so the caller's placement replaces one the recipe gave the root.
    root.transform().SetPositionAndRotation(position, rotation);
    if (!active_) root.SetActive(false);
    e.EndBuild(root);
    return root;
}
