#pragma once
// The game objects of a subtree (parents before children, children in sibling order) or of a
// scene (in its order), collected into a buffer the engine keeps, so a walk allocates nothing once
// the buffers have grown. A walk made while another is held (from a callback of the first) gets a
// buffer of its own. Entries are checked handles: an object destroyed meanwhile reads as absent.
#include <cstddef>
#include <vector>

#include "platform/core/Object.h"

class GameObject;
class Scene;
class Transform;

class ObjectWalk {
public:
    explicit ObjectWalk(Transform& root);
    explicit ObjectWalk(const Scene& scene);
    ~ObjectWalk();
    ObjectWalk(const ObjectWalk&) = delete;
    ObjectWalk& operator=(const ObjectWalk&) = delete;

    const Ref<GameObject>* begin() const { return objects_->data(); }
    const Ref<GameObject>* end() const { return objects_->data() + objects_->size(); }
    size_t size() const { return objects_->size(); }
    const Ref<GameObject>& operator[](size_t i) const { return (*objects_)[i]; }

private:
    std::vector<Ref<GameObject>>* objects_;
};
