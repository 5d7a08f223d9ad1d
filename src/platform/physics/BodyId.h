#pragma once
// Handles to the records a PhysicsWorld keeps for its bodies and colliders. A record's slot is
// reused once its component is gone; the generation tells an old handle from the slot's new owner.
// Generations are never handed out twice, so a handle from an unloaded scene's world matches
// nothing in any later world either.
#include <cstdint>

struct BodyId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    bool operator==(const BodyId&) const = default;
};

struct ColliderId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    bool operator==(const ColliderId&) const = default;
};
