/*
 * Plays tweens from a pool: Create takes a slot and lists it in active_, LateUpdate advances the
 * live ones through Step, and Compact hands the dead ones to Retire, which puts their slots on
 * free_. Step waits out the delay, has StartUp read the starting values, then Apply writes the
 * eased value and CallUpdate and Finish run the callbacks. Callbacks may create or kill tweens, so
 * ending one only clears alive, and busy_ holds back recycling while active_ is being walked.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// Counts across managers, so a handle from an earlier manager cannot match a record of a new one.
// The first id is 1, which leaves 0 to mark a free slot.
uint64_t g_nextId = 0;

Vector3 CurvePoint(const std::vector<Vector3>& pts, size_t seg, float u, PathType type) {
    const Vector3& p1 = pts[seg];
    const Vector3& p2 = pts[seg + 1];
    if (type == PathType::Linear) return glm::mix(p1, p2, u);
    // Catmull-Rom; the end points stand in for the missing neighbours at both ends.
    const Vector3& p0 = pts[seg > 0 ? seg - 1 : 0];
    const Vector3& p3 = pts[std::min(seg + 2, pts.size() - 1)];
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * ((2.f * p1) + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

// The point at fraction `p` of the path's length.
Vector3 PathPoint(const TweenRecord& r, float p) {
    const auto& pts = r.points;
    if (pts.size() == 1) return pts[0];
    const float total = r.arc.back();
    if (total <= 0) return pts.back();
    // Eases that overshoot 0 to 1 are held at the ends of the path here, unlike in the other
    // kinds.
    const float s = std::clamp(p, 0.f, 1.f) * total;
    // Finds the last sample at or before distance s. With 10 samples per segment, landing halfway
    // between samples 13 and 14 gives j = 13, frac = 0.5 and u = 1.35, so the point lies in
    // segment 1 at 0.35.
    auto it = std::upper_bound(r.arc.begin(), r.arc.end(), s);
    size_t j = it == r.arc.begin() ? 0 : static_cast<size_t>(it - r.arc.begin()) - 1;
    if (j + 1 >= r.arc.size()) return pts.back();
    const float span = r.arc[j + 1] - r.arc[j];
    const float frac = span > 0 ? (s - r.arc[j]) / span : 0;
    const float u = (static_cast<float>(j) + frac) / static_cast<float>(r.resolution);
    const size_t seg = std::min(static_cast<size_t>(u), pts.size() - 2);
    return CurvePoint(pts, seg, u - static_cast<float>(seg), r.pathType);
}

void BuildPath(TweenRecord& r, const Vector3& start) {
    const size_t samples = r.waypoints.size() * static_cast<size_t>(r.resolution) + 1;
    if (r.waypoints.size() + 1 > TweenRecord::kPathPoints || samples > TweenRecord::kPathSamples)
        Log::Warning("Path tween of " + std::to_string(r.waypoints.size()) + " points at " +
                     std::to_string(r.resolution) + " samples per segment is over the pooled " +
                     std::to_string(TweenRecord::kPathPoints) + " points and " +
                     std::to_string(TweenRecord::kPathSamples) +
                     " samples; it plays, but its slot grows on the heap");
    r.points.clear();
    r.points.push_back(start);
    for (size_t i = 0; i < r.waypoints.size(); ++i) {
        // A path that begins where the object stands does not get a zero-length first segment.
        if (i == 0 && glm::length(r.waypoints[0] - start) < 1e-4f) continue;
        r.points.push_back(r.waypoints[i]);
    }
    r.arc.clear();
    r.arc.push_back(0);
    // A lone waypoint at the start position leaves one point; PathPoint then returns it without
    // reading arc.
    if (r.points.size() < 2) return;
    const size_t res = static_cast<size_t>(r.resolution);
    const size_t steps = (r.points.size() - 1) * res;
    Vector3 prev = r.points[0];
    for (size_t k = 1; k <= steps; ++k) {
        // k - 1 keeps a segment's last sample in that segment: with res 10, k = 10 gives segment 0
        // at u = 1, and k = 11 gives segment 1 at u = 0.1.
        const size_t seg = std::min((k - 1) / res, r.points.size() - 2);
        const float u = static_cast<float>(k - seg * res) / static_cast<float>(res);
        const Vector3 p = CurvePoint(r.points, seg, u, r.pathType);
        r.arc.push_back(r.arc.back() + glm::length(p - prev));
        prev = p;
    }
}
}  // namespace

TweenRecord::TweenRecord() {
    waypoints.reserve(kPathPoints);
    points.reserve(kPathPoints);
    arc.reserve(kPathSamples);
}

TweenManager::TweenManager() {
    if (CurrentSlot())
        Log::Warning("A second tween manager was installed; tween handles now refer to the new one");
    CurrentSlot() = this;
}

TweenManager::~TweenManager() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

TweenManager* TweenManager::Get() {
    if (CurrentSlot()) return CurrentSlot();
    if (!Engine::Exists()) return nullptr;
    return &Engine::Get().AddSystem<TweenManager>();
}

Tween TweenManager::Create(TweenKind kind, Ref<Object> target, bool hasTarget, float duration) {
    if (!std::isfinite(duration) || duration < 0) {
        Log::Warning("Tween with a duration below zero; it completes at once");
        duration = 0;
    }
    // Tweens killed since the last update still hold their slots; collecting them first avoids
    // growing the pool.
    if (free_.empty() && busy_ == 0) Compact();
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    TweenRecord& r = records_[index];
    // A new id makes handles to the slot's previous tween fail in Resolve. Callbacks, setter and
    // path buffers are not reset here, because Retire has already emptied them.
    r.id = ++g_nextId;
    r.alive = true;
    r.started = false;
    r.kind = kind;
    r.hasTarget = hasTarget;
    r.target = target;
    r.transform = nullptr;
    r.startV = r.endV = Vector3(0);
    r.startQ = r.endQ = quat::identity;
    r.startF = r.endF = 0;
    r.pathType = PathType::CatmullRom;
    r.resolution = 10;
    r.duration = duration;
    r.elapsed = 0;
    r.delay = 0;
    r.ease = kDefaultEase;
    r.unscaled = false;
    r.loops = 1;
    r.loopsDone = 0;
    r.loopType = LoopType::Restart;
    active_.push_back(index);
    return Tween(index, r.id);
}

TweenRecord* TweenManager::Resolve(uint32_t index, uint64_t id) {
    if (index >= records_.size()) return nullptr;
    TweenRecord& r = records_[index];
    return r.id == id && r.alive ? &r : nullptr;
}

void TweenManager::Retire(uint32_t index) {
    TweenRecord& r = records_[index];
    r.id = 0;
    r.alive = false;
    r.target.reset();
    r.transform = nullptr;
    r.setter = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.waypoints.clear();  // vectors keep their capacity for the next path
    r.points.clear();
    r.arc.clear();
    free_.push_back(index);
}

void TweenManager::Reserve(size_t count) {
    active_.reserve(count);
    free_.reserve(count);
    // New slots go to the back of the free list, below the ones already there: those are used first.
    std::vector<uint32_t> fresh;
    while (records_.size() < count) {
        fresh.push_back(static_cast<uint32_t>(records_.size()));
        records_.emplace_back();
    }
    // Create pops from the back, so the new indices go in reversed: growing from 2 records to 5
    // inserts 4, 3, 2, and slot 2 is the first of them to be used.
    free_.insert(free_.begin(), fresh.rbegin(), fresh.rend());
}

void TweenManager::Compact() {
    size_t w = 0;
    for (uint32_t index : active_) {
        if (records_[index].alive)
            active_[w++] = index;
        else
            Retire(index);
    }
    active_.resize(w);
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (uint32_t index : active_) n += records_[index].alive ? 1 : 0;
    return n;
}

void TweenManager::StartUp(TweenRecord& r) {
    r.started = true;
    Transform* t = r.transform;
    if (!t) return;
    switch (r.kind) {
        case TweenKind::Move:
            r.startV = t->position();
            break;
        case TweenKind::LocalMove:
            r.startV = t->localPosition();
            break;
        case TweenKind::Scale:
            r.startV = t->localScale();
            break;
        case TweenKind::Rotate:
            r.startQ = t->rotation();
            break;
        case TweenKind::LocalRotate:
            r.startQ = t->localRotation();
            break;
        case TweenKind::LookAt: {
            r.startQ = t->rotation();
            // For LookAt endV holds the world point, and the direction is only known now. Within
            // about 1e-6 units there is no usable direction, so the rotation stays as it is.
            const Vector3 dir = r.endV - t->position();
            r.endQ = glm::dot(dir, dir) > 1e-12f ? quat::LookRotation(dir) : r.startQ;
            break;
        }
        case TweenKind::Path:
            BuildPath(r, t->position());
            break;
        case TweenKind::Float:
            break;
    }
}

void TweenManager::Apply(TweenRecord& r, float p) {
    // Null for Float tweens, which use only the setter; the other kinds need it valid, which Step
    // and Kill check through target first.
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Move:
            t->position(r.startV + (r.endV - r.startV) * p);
            break;
        case TweenKind::LocalMove:
            t->localPosition(r.startV + (r.endV - r.startV) * p);
            break;
        case TweenKind::Scale:
            t->localScale(r.startV + (r.endV - r.startV) * p);
            break;
        case TweenKind::Rotate:
        case TweenKind::LookAt:
            t->rotation(glm::slerp(r.startQ, r.endQ, p));
            break;
        case TweenKind::LocalRotate:
            t->localRotation(glm::slerp(r.startQ, r.endQ, p));
            break;
        case TweenKind::Path:
            t->position(PathPoint(r, p));
            break;
        case TweenKind::Float:
            if (r.setter) r.setter(r.startF + (r.endF - r.startF) * p);
            break;
    }
}

void TweenManager::Finish(TweenRecord& r, bool runComplete) {
    // Cleared before the callback, so that inside it the tween no longer counts as running and a
    // Kill on it does nothing.
    r.alive = false;
    if (!runComplete || !r.onComplete) return;
    // Moved out: the callback may start tweens (reusing slots is held off until the update ends)
    // or even reassign this tween's callbacks.
    std::function<void()> fn = std::move(r.onComplete);
    r.onComplete = nullptr;
    fn();
}

void TweenManager::Step(TweenRecord& r, float dt) {
    if (r.hasTarget && !r.target.get()) {
        r.alive = false;  // its object is gone: nothing more is called
        return;
    }
    if (r.delay > 0) {
        r.delay -= dt;
        if (r.delay > 0) return;
        // Time left over after the delay counts towards the tween: delay 0.10 with dt 0.16 starts
        // it at 0.06.
        dt = -r.delay;
        r.delay = 0;
    }
    if (!r.started) StartUp(r);
    r.elapsed += dt;
    // A hair of slack: 60 frames of 1/60 s add up to a little under 1 s in floats.
    constexpr float kSlack = 1e-5f;
    // One long frame can finish several loops: an endless tween of 0.5 s at elapsed 1.2 goes round
    // twice and keeps 0.2. Negative loops means endless.
    while (r.elapsed >= r.duration - kSlack) {
        ++r.loopsDone;
        if (r.loops >= 0 && r.loopsDone >= r.loops) {
            // A yoyo with an even number of loops ends where it began: 2 loops finish at 0, 3
            // loops at 1.
            const bool backwards = r.loopType == LoopType::Yoyo && (r.loops - 1) % 2 == 1;
            r.elapsed = r.duration;
            Apply(r, backwards ? 0.f : 1.f);
            CallUpdate(r);
            // onUpdate may have killed the tween, in which case onComplete must not run.
            if (r.alive) Finish(r, true);
            return;
        }
        // The slack can let elapsed be slightly short of duration, which would leave a negative
        // remainder.
        r.elapsed = std::max(0.f, r.elapsed - r.duration);
        if (r.loopType == LoopType::Incremental) {
            // The next loop carries on from where the last one ended: 0 to 5 becomes 5 to 10.
            const Vector3 dv = r.endV - r.startV;
            r.startV += dv;
            r.endV += dv;
            const float df = r.endF - r.startF;
            r.startF += df;
            r.endF += df;
        }
        if (r.duration <= kSlack) break;  // endless loops of nothing: one pass a frame
    }
    const float f = r.duration > 0 ? r.elapsed / r.duration : 1.f;
    // On the way back the time is mirrored before easing, so the motion retraces the outward one:
    // a quarter of the way back evaluates the ease at 0.75.
    const bool backwards = r.loopType == LoopType::Yoyo && r.loopsDone % 2 == 1;
    Apply(r, Evaluate(r.ease, backwards ? 1 - f : f));
    CallUpdate(r);
}

void TweenManager::CallUpdate(TweenRecord& r) {
    if (!r.onUpdate) return;
    // Held aside while it runs, in case it replaces itself.
    const uint64_t id = r.id;
    std::function<void()> fn = std::move(r.onUpdate);
    r.onUpdate = nullptr;
    fn();
    // Put back unless the callback installed a new one or the slot now belongs to another tween.
    if (r.id == id && !r.onUpdate) r.onUpdate = std::move(fn);
}

void TweenManager::LateUpdate() {
    ++busy_;
    // Tweens started by callbacks during this pass get their first step next frame.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed afresh each turn, since a callback's Create can reallocate active_; the record
        // itself stays put in the deque.
        TweenRecord& r = records_[active_[i]];
        if (r.alive) Step(r, r.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    if (--busy_ == 0) Compact();
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
    if (!r.alive) return;
    if (!complete || (r.hasTarget && !r.target.get())) {
        r.alive = false;
        return;
    }
    // Keeps a Create inside onComplete from compacting the list and retiring this record while it
    // is in use.
    ++busy_;
    // A tween still waiting on its delay needs its start values, since a path is built there and a
    // yoyo may end on them.
    if (!r.started) StartUp(r);
    const bool backwards = r.loopType == LoopType::Yoyo && r.loops > 0 && (r.loops - 1) % 2 == 1;
    Apply(r, backwards ? 0.f : 1.f);
    Finish(r, true);
    --busy_;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    // Kill's callbacks may call Create, whose Compact would shorten active_ under this loop.
    ++busy_;
    int n = 0;
    // Only the tweens there now: a completion that starts a new tween on the same target keeps it.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = records_[active_[i]];
        if (r.alive && r.hasTarget && r.target.get() == &target) {
            Kill(r, complete);
            ++n;
        }
    }
    --busy_;
    return n;
}

void TweenManager::KillAll() {
    // Only marks them, so it can be called from a callback; neither setters nor completions run.
    for (uint32_t index : active_) records_[index].alive = false;
}

bool TweenManager::IsTweening(const Object& target) const {
    for (uint32_t index : active_) {
        const TweenRecord& r = records_[index];
        if (r.alive && r.hasTarget && r.target.get() == &target) return true;
    }
    return false;
}
