/*
 * Forwards each call on a tween handle to the record that TweenManager resolves for it. The record
 * is looked up afresh through record() every time, so the handle keeps no pointer that could
 * dangle. When the lookup gives null, setters change nothing and the getters return false or 0.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

// Null for a default-constructed handle (id 0) and when there is no current manager, so callers
// need just one test.
TweenRecord* Tween::record() const {
    if (id_ == 0) return nullptr;
    TweenManager* m = TweenManager::Current();
    return m ? m->Resolve(index_, id_) : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = record()) r->ease = ease == Ease::Unset ? kDefaultEase : ease;
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    if (TweenRecord* r = record()) r->unscaled = unscaled;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // NaN, infinite and negative delays become 0; the comparison alone would let infinity through.
    if (TweenRecord* r = record()) r->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    TweenRecord* r = record();
    if (!r) return *this;
    // 0 plays once, and -5 is stored as -1.
    if (loops == 0) loops = 1;
    if (loops < 0) loops = -1;
    if (loops < 0 && r->duration <= 0) {
        Log::Warning("Endless loops of a tween without duration; it plays once");
        loops = 1;
    }
    r->loops = loops;
    r->loopType = type;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (TweenRecord* r = record()) r->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) const {
    if (TweenRecord* r = record()) r->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) const {
    // Current() needs no null test here: record() found the record through it.
    if (TweenRecord* r = record()) TweenManager::Current()->Kill(*r, complete);
}

bool Tween::IsActive() const {
    return record() != nullptr;
}

float Tween::duration() const {
    const TweenRecord* r = record();
    return r ? r->duration : 0.f;
}

float Tween::elapsed() const {
    const TweenRecord* r = record();
    return r ? r->elapsed : 0.f;
}
