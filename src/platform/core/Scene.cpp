#include "platform/core/Scene.h"

#include <atomic>

#include "platform/core/GameObject.h"

Scene::Scene(std::string name, bool localPhysics) : name_(std::move(name)), localPhysics_(localPhysics) {}

Scene::~Scene() {
    // The engine destroys objects with their callbacks before a scene goes; whatever is left
    // (a failed build) goes children first.
    while (!objects_.empty()) objects_.pop_back();
    systems_.clear();
}

size_t Scene::NextSystemId() {
    static size_t next = 0;
    return next++;
}

GameObject& Scene::CreateGameObject(std::string name) {
    auto go = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& r = *go;
    Adopt(std::move(go));
    return r;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
    // Keep creation order (Awake order and lookups depend on it).
    size_t i = go.sceneIndex_;
    std::unique_ptr<GameObject> out = std::move(objects_[i]);
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_t k = i; k < objects_.size(); ++k) objects_[k]->sceneIndex_ = k;
    return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}
