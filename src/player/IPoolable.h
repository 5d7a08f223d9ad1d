#pragma once
// What a pool needs of the objects it hands out.
#include "player/IObjectPool.h"

class IPoolable {
public:
    virtual ~IPoolable() = default;
    // The pool that handed the object out; empty for an object placed directly in a scene.
    virtual IObjectPool<>* Orgin() const = 0;
    virtual void Orgin(IObjectPool<>* pool) = 0;
    virtual void PrepareToUse() = 0;
    virtual void ReturnToPool() = 0;
};
