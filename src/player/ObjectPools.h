#pragma once
// The scene's pools of prank objects, one per kind, and of the two bullets. Filled in the scene.
#include <vector>

#include "player/ItemPoolManager.h"
#include "shell/GameSingleton.h"
#include "shell/ObjectType.h"

class Ball;
class Bullet;

class ObjectPools : public GameSingleton<ObjectPools> {
public:
    // At the index of each kind's value: PaperBall 0 ... Poison 9.
    std::vector<Ref<ItemPoolManager>> listPool;
    // 0: the plain bullet (paper clip), 1: the lightning bullet (electric gun).
    std::vector<Ref<ItemPoolManager>> listBulletPool;

    // An instance of the kind from its pool, or null when the scene has no pool (or template) for it.
    Ball* GetObject(ObjectType type);
    Bullet* GetBullet(ObjectType type);
};
