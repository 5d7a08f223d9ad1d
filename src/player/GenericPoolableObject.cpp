/*
 * Keeps an object's pool as a raw pointer and, when the pool is itself an Object, as a handle too,
 * which Orgin() checks before giving the pointer out.
 */
#include "player/GenericPoolableObject.h"

IObjectPool<>* GenericPoolableObject::Orgin() const {
    if (orginIsSceneObject_ && !orginObject_) return nullptr;
    return orgin_;
}

void GenericPoolableObject::Orgin(IObjectPool<>* pool) {
    orgin_ = pool;
    auto* object = dynamic_cast<Object*>(pool);
    orginIsSceneObject_ = object != nullptr;
    orginObject_ = Ref<Object>(object);
}

void GenericPoolableObject::ReturnToPool() {
    StopAllCoroutines();
    if (IObjectPool<>* pool = Orgin()) pool->ReturnToPool(static_cast<Object*>(this));
}
