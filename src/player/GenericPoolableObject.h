#pragma once
// Base component of pooled objects. Game code retires one with ReturnToPool(), never Destroy.
#include "platform/core/Component.h"
#include "player/IPoolable.h"

class GenericPoolableObject : public Component, public IPoolable {
public:
    IObjectPool<>* Orgin() const override;
    void Orgin(IObjectPool<>* pool) override;

    void PrepareToUse() override {}
    // Stops this component's routines (cancelling a pending automatic return), then hands the
    // object to its pool. Without a pool it stays active where it is.
    void ReturnToPool() override;

private:
    IObjectPool<>* orgin_ = nullptr;
    // Pools are scene components: through this handle a pool that went with its scene reads absent.
    Ref<Object> orginObject_;
    bool orginIsSceneObject_ = false;
};
