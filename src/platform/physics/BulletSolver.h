#pragma once
// Private to the physics module: the contact solver of one world, its scratch arrays sized up
// front. Bullet sizes the contact-order lists to the exact count each step, so every new peak of
// contacts (a pile-up of thrown objects deep into a game) would otherwise take a heap call in
// the middle of a frame; past the room made here they still grow, as before.
#include <btBulletDynamicsCommon.h>

class BulletSolver final : public btSequentialImpulseConstraintSolver {
public:
    // Room for this many touching contact points and half as many bodies in one solve.
    explicit BulletSolver(int contacts);
};
