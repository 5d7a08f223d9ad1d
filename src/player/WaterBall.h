#pragma once
// A balloon that bursts where it strikes; the next use shows it whole again.
#include "platform/core/GameObject.h"
#include "player/Ball.h"

class WaterBall : public Ball {
public:
    Ref<GameObject> hitFx;  // the splash; without it the balloon behaves as a plain ball
    Ref<GameObject> model;  // what shows the balloon

    void Hit() override;
    void ReturnToPool() override;
};
