#pragma once
// The pooled flavour of every game object that circulates: held and thrown items and bullets.
#include "player/GenericPoolableObject.h"

class ItemPool : public GenericPoolableObject {
public:
    void PrepareToUse() override {}
    // Retires the object after `seconds` of game time, through the virtual ReturnToPool().
    void AutoReturnToPool(float seconds);

private:
    Routine IEAutoReturnToPool(float seconds);
};
