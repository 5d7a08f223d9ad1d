#include "player/ObjectPools.h"

#include "player/Ball.h"
#include "player/Bullet.h"

namespace {

template <class T>
T* Take(const std::vector<Ref<ItemPoolManager>>& pools, size_t index) {
    if (index >= pools.size()) return nullptr;
    ItemPoolManager* pool = pools[index].get();
    if (!pool) return nullptr;
    ItemPool* item = pool->GetInstance();
    if (!item) return nullptr;
    if (T* t = dynamic_cast<T*>(item)) return t;
    // A template of the wrong kind: give it back rather than leave it lying under the pool.
    item->ReturnToPool();
    return nullptr;
}

}  // namespace

Ball* ObjectPools::GetObject(ObjectType type) {
    return Take<Ball>(listPool, static_cast<size_t>(type));
}

Bullet* ObjectPools::GetBullet(ObjectType type) {
    return Take<Bullet>(listBulletPool, type == ObjectType::ElectricGun ? 1 : 0);
}
