/*
 * Creates scene objects, attaches their components, and keeps each object's active state, scene
 * and lifetime in step with its place in the transform tree. An object counts as active only when
 * its own flag and its parent's effective state are both on; a change in either runs down the
 * subtree through RefreshActive, which relists components and calls their enable or disable hooks.
 * Reparenting and DontDestroyOnLoad hand ownership of whole subtrees between scenes, while Destroy
 * only marks its target for the engine.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectWalk.h"
#include "platform/core/Scene.h"

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Engine& e = Engine::Get();
    // The parent's scene wins over the active one, so a subtree never starts out split; with
    // neither, the object goes to the persistent scene.
    Scene* scene = parent ? &parent->gameObject().scene() : e.activeScene();
    if (!scene) scene = &e.persistentScene();
    GameObject& go = scene->CreateGameObject(std::move(name));
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject::GameObject(std::string name, Scene& scene) : transform_(*this), scene_(&scene) {
    name_ = std::move(name);
}

GameObject::~GameObject() {
    // Components go first, newest last-in first-out, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
    if (transform_.parent_) {
        auto& sib = transform_.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &transform_), sib.end());
    }
    // Children are not destroyed here, only orphaned, so that none keeps a pointer to this dead
    // transform.
    for (Transform* c : transform_.children_) c->parent_ = nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> owned, uint8_t phases) {
    Component* c = owned.get();
    c->gameObject_ = this;
    c->phases_ = phases;
    components_.push_back(std::move(owned));
    Engine& e = Engine::Get();
    e.RegisterComponent(c);
    // Awake is held back on an inactive object until RefreshActive turns it on, and during a build
    // until the build ends.
    if (!activeInHierarchy_ || e.buildingObjects()) return;
    c->CallAwakeAndEnable();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    // With an inactive parent, switching the own flag on gives false && true = false, which equals
    // the old state, so no hook runs.
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& e = Engine::Get();
    // Every component's listing follows at once, before any callback can look.
    for (auto& c : components_) e.Relist(*c);
    if (!e.buildingObjects()) {
        // Indexed because a callback may add a component and reallocate the vector, which would
        // invalidate iterators.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (now) {
                c->CallAwakeAndEnable();
            } else {
                c->CallDisable();
                c->StopAllCoroutines();
            }
        }
    }
    // A callback above may have flipped us again; children follow the current state.
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->gameObject().RefreshActive(activeInHierarchy_);
}

void GameObject::OnParentChanged() {
    Transform* p = transform_.parent();
    if (p && &p->gameObject().scene() != scene_) {
        // Children live in their root's scene: move this subtree over.
        Scene& target = p->gameObject().scene();
        for (const Ref<GameObject>& r : ObjectWalk(transform_))
            if (GameObject* g = r.get()) target.Adopt(g->scene_->Release(*g));
    }
    // An object without a parent counts as having an active one, so only its own flag decides.
    RefreshActive(p ? p->gameObject().activeInHierarchy_ : true);
}

bool GameObject::SendMessage(std::string_view name) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isDestroying()) continue;
        // The call comes first and |= does not short-circuit, so later components still get the
        // message after one has handled it.
        handled |= c->HandleMessage(name);
    }
    return handled;
}

void Destroy(GameObject* go) {
    if (!go || go->isDestroying()) return;
    Engine::Get().MarkForDestroy(go);
}

void Destroy(Component* c) {
    if (!c || c->isDestroying()) return;
    Engine::Get().MarkForDestroy(c);
}

void DontDestroyOnLoad(GameObject& go) {
    Transform& root = go.transform().root();
    if (&root != &go.transform())
        Log::Warning("DontDestroyOnLoad only works for root objects; moving the root of '" + go.name() + "'");
    Scene& persistent = Engine::Get().persistentScene();
    if (&root.gameObject().scene() == &persistent) return;
    for (const Ref<GameObject>& r : ObjectWalk(root))
        if (GameObject* g = r.get()) persistent.Adopt(g->scene().Release(*g));
}
