/*
 * Keeps a component's lifecycle callbacks in step with its enabled state and with its object's
 * active state. Flags record which callbacks have run, so repeated or nested calls don't run them
 * twice in a row. Coroutines go to the RoutineScheduler with the component as owner and stop when
 * it is destroyed.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

Component::~Component() {
    RoutineScheduler::StopAll(*this);
    // The engine may already be gone when a component dies.
    if (Engine::Exists()) Engine::Get().UnregisterComponent(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Engine& e = Engine::Get();
    // The engine's lists change before any callback runs. During a build the callbacks wait for
    // the engine to awaken the finished objects.
    e.Relist(*this);
    if (!gameObject_->activeInHierarchy() || e.buildingObjects()) return;
    if (on)
        CallAwakeAndEnable();
    else
        CallDisable();
}

void Component::CallAwakeAndEnable() {
    if (!awoken_) {
        // Set before the call, so an Awake that toggles enabled can't run Awake again.
        awoken_ = true;
        Awake();
    }
    // Awake may have disabled, deactivated or destroyed what it woke.
    if (enabled_ && !enableCalled_ && gameObject_->activeInHierarchy() && !isDestroying()) {
        enableCalled_ = true;
        OnEnable();
    }
}

void Component::CallDisable() {
    if (!enableCalled_) return;
    enableCalled_ = false;
    OnDisable();
}

void Component::CallDestroy() {
    StopAllCoroutines();
    if (!awoken_) return;
    awoken_ = false;
    OnDestroy();
}

Coroutine Component::StartCoroutine(Routine r) {
    if (!gameObject_->activeInHierarchy() || isDestroying()) {
        // A routine cannot run on an inactive object: it would never be resumed.
        Log::Warning("Coroutine couldn't be started because the game object '" + gameObject_->name() +
                     "' is inactive");
        return {};
    }
    return RoutineScheduler::Start(*this, std::move(r));
}

void Component::StopCoroutine(Coroutine& c) {
    RoutineScheduler::Stop(*this, c);
    c = {};
}

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(*this); }

namespace {
// fn is taken by value, so the coroutine frame owns it through the wait.
Routine InvokeRoutine(std::function<void()> fn, float seconds) {
    co_await WaitForSeconds(seconds);
    fn();
}
}  // namespace

Coroutine Component::Invoke(std::function<void()> fn, float seconds) {
    return StartCoroutine(InvokeRoutine(std::move(fn), seconds));
}

void Component::RegisterMessage(std::string name, std::function<void()> op) {
    messages_.emplace_back(std::move(name), std::move(op));
}

bool Component::HandleMessage(std::string_view name) {
    bool handled = false;
    // Every entry with this name runs, in order of registration. An operation must not register
    // another message here, as growing the vector would invalidate this loop.
    for (auto& [n, op] : messages_)
        if (n == name) {
            op();
            handled = true;
        }
    return handled;
}
