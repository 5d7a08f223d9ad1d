/*
 * Fills a borrowed engine buffer with handles when a walk is built and gives it back when the walk
 * ends, so a walk sees the objects listed at its start.
 */
#include "platform/core/ObjectWalk.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// Hierarchies are a handful of levels deep, so recursion is fine.
void Collect(std::vector<Ref<GameObject>>& out, Transform& t) {
    out.emplace_back(&t.gameObject());
    for (Transform* c : t.children()) Collect(out, *c);
}
}  // namespace

ObjectWalk::ObjectWalk(Transform& root) : objects_(&Engine::Get().BorrowWalkBuffer()) {
    // Entries are appended, so the buffer must arrive empty.
    Collect(*objects_, root);
}

ObjectWalk::ObjectWalk(const Scene& scene) : objects_(&Engine::Get().BorrowWalkBuffer()) {
    for (auto& o : scene.objects()) objects_->emplace_back(o.get());
}

ObjectWalk::~ObjectWalk() {
    Engine::Get().ReturnWalkBuffer(*objects_);
}
