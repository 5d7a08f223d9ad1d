#pragma once
// The pool used for every kind of pooled object in the game; scenes set one up per kind.
#include "player/GenericObjectPool.h"
#include "player/ItemPool.h"

class ItemPoolManager : public GenericObjectPool<ItemPool> {
public:
    // An instance under the pool: a reused one at the pool's origin, a new copy at its template's
    // local position. Without `prefab` the configured template is used. Callers place it themselves.
    ItemPool* GetInstance(const PrefabPtr& prefab = nullptr);
};
