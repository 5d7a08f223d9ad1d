#pragma once
// Pool templates for the ten kinds of prank object and the two bullets, and the scene's
// ObjectPools wired with them. Every arc-thrown kind has the same mass and no drag, so the one
// preview ball predicts each of their arcs; the shapes differ only in looks and size.
#include "platform/core/Prefab.h"
#include "shell/ObjectType.h"

class ObjectPools;
class Scene;
class Transform;

namespace Throwables {
inline constexpr float kMass = 0.5f;         // kg, every arc-thrown kind and the preview ball
inline constexpr float kBulletSpeed = 6.0f;  // paper clips, m/s
inline constexpr float kLightningSpeed = 8.0f;
inline constexpr int kPrewarmPaperBalls = 20;  // idle copies each pool starts with
inline constexpr int kPrewarmOthers = 4;

PrefabPtr ObjectTemplate(ObjectType type);
PrefabPtr BulletTemplate(bool lightning);
// The invisible ball the trajectory preview throws.
PrefabPtr PreviewBallTemplate();
// "ObjectPools" with ten pools in ObjectType order and the plain and lightning bullet pools.
ObjectPools& BuildObjectPools(Scene& scene);
}  // namespace Throwables
