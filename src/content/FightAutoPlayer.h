#pragma once
// A developer's stand-in for the player in the boss fight (with --dev): it steps up to the
// nearest loose object, grabs it, raises its aim at the boss until the arc turns green, carries
// it a moment and throws. For watching whole fights and taking pictures of them.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

class BF1Player;
class DropObject;

class FightAutoPlayer : public Component {
public:
    Ref<BF1Player> player;
    float carryTime = 1.5f;  // seconds the aimed arc shows before the throw

    void Start() override;

private:
    Routine IEPlay();
    DropObject* NearestFreeObject() const;
    void LookAt(const Vector3& point, float extraPitch = 0);
};
