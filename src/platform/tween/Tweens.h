#pragma once
// Starting tweens. Every tween starts from the target's value when it begins to play (after its
// delay), uses the default ease (OutQuad) and game time unless told otherwise, and dies silently
// with its target. Rotations take the shortest way to their target orientation.
//
//   Tweens::Rotate(transform(), {0, 180, 0}, 0.5f);
//   Tweens::Scale(main, 1.f, 0.4f).SetEase(Ease::OutBack).SetUpdate(true);
//   Tweens::To(image, image->fillAmount(), 1.f, 8.f, [img = Ref<Image>(image)](float v) { ... });
#include <functional>
#include <initializer_list>
#include <span>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

class Transform;

namespace Tweens {
Tween Move(Transform& t, const Vector3& target, float duration);       // world position
Tween LocalMove(Transform& t, const Vector3& target, float duration);  // local position
Tween Rotate(Transform& t, const Vector3& euler, float duration);      // world orientation, degrees
Tween LocalRotate(Transform& t, const Vector3& euler, float duration);
Tween Scale(Transform& t, const Vector3& target, float duration);  // local scale
Tween Scale(Transform& t, float target, float duration);
// Turns the transform (all axes) to face a world point, as seen from where it stands at the start.
Tween LookAt(Transform& t, const Vector3& point, float duration);
// Moves through the points (world space, full 3D) from the current position, at even speed along
// the curve; `resolution` is the samples per segment used to measure it.
Tween Path(Transform& t, std::span<const Vector3> points, float duration,
           PathType type = PathType::CatmullRom, int resolution = 10);
inline Tween Path(Transform& t, std::initializer_list<Vector3> points, float duration,
                  PathType type = PathType::CatmullRom, int resolution = 10) {
    return Path(t, std::span<const Vector3>(points.begin(), points.size()), duration, type, resolution);
}
// A float from `from` to `to`, handed to `setter` every frame. With an empty `target` it has no
// owner and runs until it ends or is killed.
Tween To(Ref<Object> target, float from, float to, float duration, std::function<void(float)> setter);

// Stops every tween of `target`; with complete, they jump to their end and run OnComplete.
int Kill(const Object& target, bool complete = false);
void KillAll();
bool IsTweening(const Object& target);
}  // namespace Tweens
