#pragma once
// Runs every tween once a frame, in the engine's LateUpdate step (after the components' LateUpdate).
// Tween records are pooled: a finished tween's slot is reused, so a steady stream of tweens does not
// touch the heap beyond the callbacks it is given. Every record holds path buffers of a fixed size
// from the start, so the first path a slot carries does not grow them; a scene that knows its peak
// calls Reserve() while it is built, so the pool itself does not grow mid-play.
//
// Install it at start-up (Engine::AddSystem<TweenManager>()); the Tweens functions also create it
// on first use.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

class Transform;

enum class TweenKind : uint8_t { Move, LocalMove, Rotate, LocalRotate, Scale, LookAt, Path, Float };

struct TweenRecord {
    // Path buffers reserved in every record: waypoints (plus the start point) and arc samples.
    // A longer path still plays, with a warning, and grows that record's buffers once.
    static constexpr size_t kPathPoints = 8;
    static constexpr size_t kPathSamples = 128;

    TweenRecord();

    uint64_t id = 0;  // 0: free slot
    bool alive = false;
    bool started = false;  // start values are read when the delay is over
    TweenKind kind = TweenKind::Float;

    // What it drives. A tween with a target dies with it, silently.
    bool hasTarget = false;
    Ref<Object> target;
    Transform* transform = nullptr;  // valid while target resolves (the target is this transform)

    Vector3 startV{0}, endV{0};
    Quaternion startQ{1, 0, 0, 0}, endQ{1, 0, 0, 0};
    float startF = 0, endF = 0;
    std::function<void(float)> setter;

    // Paths: waypoints as given, then (at start) the control points from the current position and
    // the cumulative arc length at `resolution` samples per segment, for even speed along the curve.
    std::vector<Vector3> waypoints;
    std::vector<Vector3> points;
    std::vector<float> arc;
    PathType pathType = PathType::CatmullRom;
    int resolution = 10;

    float duration = 0;
    float elapsed = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

class TweenManager : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;

    // The manager of the running engine, made on first use; null only without an engine.
    static TweenManager* Get();
    static TweenManager* Current() { return CurrentSlot(); }

    void LateUpdate() override;

    // A fresh record of `kind`; the caller fills in targets and values before the next update.
    Tween Create(TweenKind kind, Ref<Object> target, bool hasTarget, float duration);
    TweenRecord* Resolve(uint32_t index, uint64_t id);
    TweenRecord* Resolve(const Tween& t) { return Resolve(t.index_, t.id_); }

    void Kill(TweenRecord& r, bool complete);
    // Tweens whose target is `target`; returns how many were stopped.
    int KillTarget(const Object& target, bool complete);
    void KillAll();
    bool IsTweening(const Object& target) const;
    size_t activeCount() const;
    // Makes sure `count` records exist (free ones are kept for later tweens) and that the
    // bookkeeping holds that many without growing.
    void Reserve(size_t count);
    size_t poolSize() const { return records_.size(); }

private:
    void Step(TweenRecord& r, float dt);
    void StartUp(TweenRecord& r);
    void Apply(TweenRecord& r, float eased);
    void Finish(TweenRecord& r, bool runComplete);
    void CallUpdate(TweenRecord& r);
    void Retire(uint32_t index);
    void Compact();

    struct CurrentManager {
        TweenManager* manager = nullptr;
    };
    static TweenManager*& CurrentSlot() { return ProcessState::Part<CurrentManager>().manager; }
    std::deque<TweenRecord> records_;  // stable addresses: callbacks may add tweens mid-update
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;    // slots of live (or just-died) tweens, in creation order
    int busy_ = 0;                    // > 0 while walking the list: dead slots are only recycled once it is 0
};
