/*
 * Checks the arguments of a request, then has TweenManager create a record and fills in what to
 * play. The transform tweens share Start, which leaves the goal in endV; rotations add a
 * quaternion and paths their waypoints, while float tweens set their record up in To. A request
 * with unusable values logs a line and returns a default-constructed Tween.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TweenManager* Manager() {
    TweenManager* m = TweenManager::Get();
    if (!m) Log::Error("Tween started without a running engine; ignored");
    return m;
}

// A transform tween aimed at `value`; null (and a log line) when the value is not a number.
TweenRecord* Start(Transform& t, TweenKind kind, const Vector3& value, float duration, Tween& out) {
    if (!Finite(value)) {
        Log::Warning("Tween of '" + t.gameObject().name() + "' to a value that is not a number; ignored");
        return nullptr;
    }
    TweenManager* m = Manager();
    if (!m) return nullptr;
    // The target goes in as a Ref so the manager can notice that the transform is gone. Resolve
    // cannot fail on a record just created.
    out = m->Create(kind, Ref<Object>(&t), true, duration);
    TweenRecord* r = m->Resolve(out);
    r->transform = &t;
    r->endV = value;
    return r;
}
}  // namespace

namespace Tweens {
Tween Move(Transform& t, const Vector3& target, float duration) {
    Tween out;
    Start(t, TweenKind::Move, target, duration, out);
    return out;
}

Tween LocalMove(Transform& t, const Vector3& target, float duration) {
    Tween out;
    Start(t, TweenKind::LocalMove, target, duration, out);
    return out;
}

Tween Rotate(Transform& t, const Vector3& euler, float duration) {
    Tween out;
    // Start stores the angles in endV, but playback interpolates to endQ, so the Euler angles are
    // converted here.
    if (TweenRecord* r = Start(t, TweenKind::Rotate, euler, duration, out)) r->endQ = quat::Euler(euler);
    return out;
}

Tween LocalRotate(Transform& t, const Vector3& euler, float duration) {
    Tween out;
    if (TweenRecord* r = Start(t, TweenKind::LocalRotate, euler, duration, out)) r->endQ = quat::Euler(euler);
    return out;
}

Tween Scale(Transform& t, const Vector3& target, float duration) {
    Tween out;
    Start(t, TweenKind::Scale, target, duration, out);
    return out;
}

Tween Scale(Transform& t, float target, float duration) {
    return Scale(t, Vector3(target), duration);
}

Tween LookAt(Transform& t, const Vector3& point, float duration) {
    Tween out;
    // The point is only stored; the manager turns it into an orientation when the tween starts,
    // from wherever t stands then.
    Start(t, TweenKind::LookAt, point, duration, out);
    return out;
}

Tween Path(Transform& t, std::span<const Vector3> points, float duration, PathType type, int resolution) {
    Tween out;
    for (const Vector3& p : points)
        if (!Finite(p)) {
            Log::Warning("Path tween of '" + t.gameObject().name() +
                         "' has a point that is not a number; ignored");
            return out;
        }
    if (points.empty()) {
        Log::Warning("Path tween of '" + t.gameObject().name() + "' has no points; ignored");
        return out;
    }
    // The last point merely satisfies Start; playback follows waypoints, copied here so the
    // caller's span need not outlive the call.
    if (TweenRecord* r = Start(t, TweenKind::Path, points.back(), duration, out)) {
        r->waypoints.assign(points.begin(), points.end());
        r->pathType = type;
        // The manager divides by the resolution, so it must be at least 1.
        r->resolution = resolution < 1 ? 1 : resolution;
    }
    return out;
}

Tween To(Ref<Object> target, float from, float to, float duration, std::function<void(float)> setter) {
    if (!std::isfinite(from) || !std::isfinite(to)) {
        Log::Warning("Float tween between values that are not numbers; ignored");
        return {};
    }
    TweenManager* m = Manager();
    if (!m) return {};
    // A handle to an object already gone still counts as a target (the tween then dies at once);
    // only a handle that never pointed anywhere means "no owner".
    const bool hasTarget = !target.SameTarget(Ref<Object>());
    // hasTarget had to be worked out first, because target is moved from here.
    Tween out = m->Create(TweenKind::Float, std::move(target), hasTarget, duration);
    TweenRecord* r = m->Resolve(out);
    r->startF = from;
    r->endF = to;
    r->setter = std::move(setter);
    return out;
}

int Kill(const Object& target, bool complete) {
    // Current, unlike Get, creates no manager: with none there is nothing to stop.
    TweenManager* m = TweenManager::Current();
    return m ? m->KillTarget(target, complete) : 0;
}

void KillAll() {
    if (TweenManager* m = TweenManager::Current()) m->KillAll();
}

bool IsTweening(const Object& target) {
    TweenManager* m = TweenManager::Current();
    return m && m->IsTweening(target);
}
}  // namespace Tweens
