/*
 * Plays a controller's states on the joints below an object. Each Advance moves the state clocks,
 * fires the clip events passed on the way, takes at most one transition and writes the blended
 * pose to the transforms. Play, CrossFade and transitions all start a state through StartState,
 * which also sets up the source of a fade. Joints are looked up on the first Advance after a
 * controller is set, and the pose found then is the base of every sample. Event handlers can call
 * back into the animator, so serial_ changes with every state start and controller swap, and a
 * running step compares it to notice that it is out of date.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {
// currentStateName returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;

// Depth-first search for a descendant by name: rigs built in code often name joints uniquely, so
// a bare name saves spelling out the whole path.
Transform* FindDescendant(Transform& root, std::string_view name) {
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child beats a direct match further along. The root itself is not compared.
    for (Transform* c : root.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* t = FindDescendant(*c, name)) return t;
    }
    return nullptr;
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

Animator::~Animator() {
    if (system_) system_->Unregister(*this);
}

void Animator::controller(ControllerPtr c) {
    controller_ = std::move(c);
    // Clearing bound_ makes the StartState below a hard start, not a fade from the old
    // controller's pose, and makes the next Advance look the joints up again.
    bound_ = false;
    fading_ = false;
    ResetParameters();
    current_ = {};
    previous_ = {};
    if (controller_ && controller_->defaultState() >= 0) StartState(controller_->defaultState(), 0, 0);
    // Needed even when StartState did not run, as with a null controller, so that an event pass in
    // progress sees the swap and stops.
    ++serial_;
}

void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    // values_ runs parallel to the controller's parameter list; a parameter id indexes both.
    values_.resize(controller_->parameters().size());
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters()[i];
        values_[i].f = p.defaultFloat;
        values_[i].i = p.defaultInt;
        values_[i].b = p.defaultBool;
    }
}

void Animator::OnEnable() {
    // The first enable skips the reset, so parameters set and states played before it survive.
    if (everEnabled_ && !keepStateOnDisable && controller_) {
        ResetParameters();
        StartState(controller_->defaultState(), 0, 0);
    }
    everEnabled_ = true;
    gameObject().scene().GetSystem<AnimatorSystem>().Register(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Unregister(*this);
}

// ---- parameters

int Animator::ParameterId(std::string_view name) const {
    return controller_ ? controller_->FindParameter(name) : -1;
}

// Gate for all typed access by id: null means setters do nothing and getters return false or 0.
// The -1 that ParameterId gives without a controller ends here silently.
const AnimatorParameter* Animator::Param(int id, AnimatorParameterType type) const {
    if (!controller_ || id < 0 || static_cast<size_t>(id) >= values_.size()) return nullptr;
    const AnimatorParameter& p = controller_->parameters()[static_cast<size_t>(id)];
    if (p.type != type) {
        // The flag lives in the controller's parameter, so animators sharing a controller share
        // one warning. SetFloat uses the same flag for values that are not finite.
        if (!p.warnedMismatch) {
            p.warnedMismatch = true;
            Log::Warning("Animator on '" + gameObject().name() + "': parameter '" + p.name + "' is a " +
                         TypeName(p.type) + ", not a " + TypeName(type));
        }
        return nullptr;
    }
    return &p;
}

void Animator::SetBool(int id, bool v) {
    if (Param(id, AnimatorParameterType::Bool)) values_[static_cast<size_t>(id)].b = v;
}
void Animator::SetInteger(int id, int v) {
    if (Param(id, AnimatorParameterType::Int)) values_[static_cast<size_t>(id)].i = v;
}
void Animator::SetFloat(int id, float v) {
    const AnimatorParameter* p = Param(id, AnimatorParameterType::Float);
    if (!p) return;
    // A stored NaN would fail Greater, Less and Equals and pass every NotEqual condition.
    if (!std::isfinite(v)) {
        if (!p->warnedMismatch) {
            p->warnedMismatch = true;
            Log::Warning("Animator on '" + gameObject().name() + "': parameter '" + p->name +
                         "' set to a value that is not a number; kept its value");
        }
        return;
    }
    values_[static_cast<size_t>(id)].f = v;
}
// A trigger shares the bool slot. It stays set until a transition with it among its conditions is
// taken, or until it is reset.
void Animator::SetTrigger(int id) {
    if (Param(id, AnimatorParameterType::Trigger)) values_[static_cast<size_t>(id)].b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param(id, AnimatorParameterType::Trigger)) values_[static_cast<size_t>(id)].b = false;
}
bool Animator::GetBool(int id) const {
    return Param(id, AnimatorParameterType::Bool) && values_[static_cast<size_t>(id)].b;
}
int Animator::GetInteger(int id) const {
    return Param(id, AnimatorParameterType::Int) ? values_[static_cast<size_t>(id)].i : 0;
}
float Animator::GetFloat(int id) const {
    return Param(id, AnimatorParameterType::Float) ? values_[static_cast<size_t>(id)].f : 0.f;
}
bool Animator::GetTrigger(int id) const {
    return Param(id, AnimatorParameterType::Trigger) && values_[static_cast<size_t>(id)].b;
}

// ---- states

const std::string& Animator::currentStateName() const {
    if (!controller_ || current_.state < 0) return kNoState;
    return controller_->states()[static_cast<size_t>(current_.state)].name;
}

// The result is not wrapped: 2.25 in a looping state means a quarter of the way through the third
// loop.
float Animator::normalizedTime() const {
    if (!controller_ || current_.state < 0) return 0;
    const AnimatorState& s = controller_->states()[static_cast<size_t>(current_.state)];
    return static_cast<float>(current_.time / s.duration());
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no state '" + std::string(state) +
                     "' to play");
        return;
    }
    // A fade of 0 makes this a hard cut. Negative or non-finite start times become 0.
    StartState(s, std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "' has no state '" + std::string(state) +
                     "' to cross-fade to");
        return;
    }
    StartState(s, std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f,
               std::isfinite(seconds) ? seconds : 0.f);
}

void Animator::StartState(int state, float normalizedTime, float fadeSeconds) {
    if (state < 0) return;
    // Changes even when the same state restarts, so events left over from the earlier run are not
    // fired.
    ++serial_;
    poseDirty_ = true;
    // Before Bind there is no pose to blend from, so a cross-fade requested before the first
    // Advance becomes a hard start.
    if (fadeSeconds > 0 && bound_ && current_.state >= 0) {
        if (fading_) {
            // A fade cut short: blend from what is on screen now rather than jump.
            from_ = pose_;
            previousFrozen_ = true;
        } else {
            // The outgoing state stays live: Advance keeps moving its clock and firing its events
            // until the fade ends.
            previous_ = current_;
            previousFrozen_ = false;
        }
        fading_ = true;
        fadeTime_ = 0;
        fadeDuration_ = fadeSeconds;
    } else {
        fading_ = false;
    }
    const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
    // Converts to seconds: 0.5 in a state of 2 s starts at 1.0. The final true marks the state as
    // just entered, so an event exactly at the start time still fires.
    current_ = Layer{state, static_cast<double>(normalizedTime) * s.duration(), true};
}

// ---- binding and pose

void Animator::Bind() {
    bound_ = true;
    // joints_, rest_, pose_ and from_ all share the index of this joint table.
    const auto& table = controller_->joints();
    joints_.assign(table.size(), Ref<Transform>());
    rest_.resize(table.size());
    for (size_t j = 0; j < table.size(); ++j) {
        Transform* t = transform().Find(table[j].path);
        if (!t && table[j].path.find('/') == std::string::npos)
            t = FindDescendant(transform(), table[j].path);
        if (!t) {
            Log::Warning("Animator on '" + gameObject().name() + "': joint '" + table[j].path +
                         "' of controller '" + controller_->name() + "' not found; its keys are ignored");
            // The placeholder keeps later indices aligned with the table; WritePose skips the
            // joint because its reference stays null.
            rest_[j] = {vec::zero, quat::identity};
            continue;
        }
        joints_[j] = t;
        // The rest pose is whatever the transform holds at this moment, including anything an
        // earlier controller last wrote to it.
        rest_[j] = {t->localPosition(), t->localRotation()};
    }
    pose_ = rest_;
    from_ = rest_;
}

void Animator::Sample(const Layer& layer, std::vector<JointPose>& pose) const {
    // Starting from the rest pose returns joints without a track in this clip to rest, instead of
    // leaving them where another state put them. `pose` must already have the size of rest_.
    std::copy(rest_.begin(), rest_.end(), pose.begin());
    const AnimatorState& s = controller_->states()[static_cast<size_t>(layer.state)];
    if (!s.clip) return;
    const double d = s.clip->duration();
    // At time 2.5 a looping clip of 1.2 s is sampled at 0.1, while one that does not loop holds
    // its end at 1.2. The clock stays a double until here, so long-running loops keep their
    // precision.
    const float local =
        static_cast<float>(s.clip->loop() ? std::fmod(layer.time, d) : std::min(layer.time, d));
    const auto& tracks = s.clip->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        // trackJoint maps the clip's track i to its row in the joint table and must have an entry
        // for each track.
        JointPose& p = pose[static_cast<size_t>(s.trackJoint[i])];
        if (!tracks[i].position.empty()) p.position = tracks[i].SamplePosition(local);
        if (!tracks[i].rotation.empty()) p.rotation = tracks[i].SampleRotation(local);
    }
}

void Animator::WritePose() {
    poseDirty_ = false;
    Sample(current_, pose_);
    if (fading_) {
        // The weight of the new state: 0.1 s into a fade of 0.4 s gives 0.25, so three quarters of
        // the old pose remain.
        const float w = fadeDuration_ > 0 ? std::clamp(fadeTime_ / fadeDuration_, 0.f, 1.f) : 1.f;
        // A frozen source is not sampled again; from_ still holds the pose captured when the
        // earlier fade was cut short.
        if (!previousFrozen_) Sample(previous_, from_);
        for (size_t j = 0; j < pose_.size(); ++j) {
            pose_[j].position = glm::mix(from_[j].position, pose_[j].position, w);
            pose_[j].rotation = BlendRotation(from_[j].rotation, pose_[j].rotation, w);
        }
    }
    const auto& table = controller_->joints();
    for (size_t j = 0; j < joints_.size(); ++j) {
        Transform* t = joints_[j].get();
        if (!t) continue;
        // Unchanged values are not written, so still joints keep their transform version.
        if (table[j].position && t->localPosition() != pose_[j].position) t->localPosition(pose_[j].position);
        // Channels the table does not mark are left alone, so other code can drive them.
        if (table[j].rotation && t->localRotation() != pose_[j].rotation) t->localRotation(pose_[j].rotation);
    }
}

// ---- events and transitions

bool Animator::FireEvents(Layer& layer, double from, double to) {
    // Read and cleared before any handler runs, since a handler may start a state and overwrite
    // this layer. The next step then begins just after `from`, so an event on the boundary does
    // not fire twice.
    const bool includeStart = layer.entering;
    layer.entering = false;
    const AnimatorState& s = controller_->states()[static_cast<size_t>(layer.state)];
    if (!s.clip || s.clip->events().empty()) return true;
    const ClipPtr clip = s.clip;  // an event may swap the controller; keep the clip alive
    const uint32_t serial = serial_;
    const double d = clip->duration();
    // Events in (from, to], or [from, to] on the state's first step, once per pass over them.
    auto inWindow = [&](double t) { return (t > from || (includeStart && t >= from)) && t <= to; };
    // `s` refers into the controller and must not be used once a handler has run; from here on
    // only `clip` is. The warning flag sits in the event, so it is shared by all animators playing
    // the clip.
    auto fire = [&](const AnimationEvent& e) {
        if (!gameObject().SendMessage(e.function) && !e.warnedNoReceiver) {
            e.warnedNoReceiver = true;
            Log::Warning("Animation event '" + e.function + "' of clip '" + clip->name() + "' on '" +
                         gameObject().name() + "' has no receiver");
        }
        // The handler may have switched state, swapped the controller or switched us off.
        return serial == serial_ && isActiveAndEnabled();
    };
    if (!clip->loop()) {
        // The clock runs on past the end of the clip, but event times do not exceed its duration,
        // so each is crossed once.
        for (const AnimationEvent& e : clip->events())
            if (inWindow(e.time) && !fire(e)) return false;
        return true;
    }
    // A looping clip: each loop passed over in this step raises its events again. A stalled frame
    // cannot pass many loops (frames are capped), but a tiny clip could: keep the last few.
    constexpr double kMaxLoops = 8;
    // k counts loops. With d = 1.2 and a step from 1.1 to 1.3, k runs from 0 to 1: an event at
    // 1.15 fires in loop 0, then one at 0.05 fires in loop 1 as time 1.25.
    double k = std::floor(from / d);
    const double last = std::floor(to / d);
    if (last - k > kMaxLoops) k = last - kMaxLoops;
    for (; k <= last; k += 1)
        for (const AnimationEvent& e : clip->events())
            if (inWindow(k * d + e.time) && !fire(e)) return false;
    return true;
}

bool Animator::Conditions(const AnimatorTransition& t) const {
    // All conditions must hold. An empty list passes, which lets a transition depend on its exit
    // time alone.
    for (const AnimatorCondition& c : t.conditions) {
        // c.parameter is used as an index without a check, so it must be a valid parameter id.
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const auto type = controller_->parameters()[static_cast<size_t>(c.parameter)].type;
        // Ints are compared as floats, which is exact up to 16777216.
        const float x = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v.b;
                break;
            case ConditionMode::IfNot:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = x > c.threshold;
                break;
            case ConditionMode::Less:
                ok = x < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = x == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = x != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double from, double to) const {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(current_.state)];
    const double d = s.duration();
    const double nf = from / d, nt = to / d, e = t.exitTime;
    // Stays true once the time has passed, so a condition that is met later can still trigger the
    // exit.
    if (!s.loop()) return nt >= e;
    // Looping: below 1 the exit time comes round every loop; from 1 on, once.
    if (e < 1) return std::floor(nt - e) > std::floor(nf - e);
    // Holds for the single step that crosses the exit time; if the conditions fail in that step,
    // the chance is gone until the state restarts.
    return nf < e && nt >= e;
}

int Animator::PickTransition(double from, double to) const {
    // These come first and are tested even during a fade, so they can interrupt one. Within a list
    // the first match wins.
    for (int id : controller_->anyStateTransitions()) {
        const AnimatorTransition& t = controller_->transition(id);
        // Without the self test, a bool that stays true would restart the current state on every
        // step.
        if (t.broken || (t.to == current_.state && !t.canTransitionToSelf)) continue;
        if (t.hasExitTime && !ExitTimeReached(t, from, to)) continue;
        if (Conditions(t)) return id;
    }
    // A running fade finishes before the state's own transitions are looked at.
    if (fading_) return -1;
    // An exit time crossed during a fade is not remembered; a looping state waits for its next
    // pass.
    for (int id : controller_->states()[static_cast<size_t>(current_.state)].transitions) {
        const AnimatorTransition& t = controller_->transition(id);
        if (t.broken) continue;
        if (t.hasExitTime && !ExitTimeReached(t, from, to)) continue;
        if (Conditions(t)) return id;
    }
    return -1;
}

void Animator::Advance(float dt) {
    if (!controller_ || current_.state < 0) return;
    if (!bound_) Bind();
    const double step = static_cast<double>(dt) * speed_;
    // Written this way round so that NaN stops here as well. A negative speed also counts as
    // stopped; clips do not run backwards.
    if (!(step > 0)) {
        // Stopped time: nothing moves, but a Play while paused still shows its first frame.
        if (poseDirty_) WritePose();
        return;
    }
    const auto& states = controller_->states();
    const uint32_t serial = serial_;

    if (fading_) {
        // Fades follow the animator's speed but not the speed of either state.
        fadeTime_ += static_cast<float>(step);
        if (!previousFrozen_) {
            const double from = previous_.time;
            previous_.time += step * states[static_cast<size_t>(previous_.state)].speed;
            // After a handler has changed state or controller, `states` may belong to a controller
            // that is gone, so the step ends without touching it. A new state's pose is written by
            // a later Advance.
            if (!FireEvents(previous_, from, previous_.time) || serial != serial_) return;
        }
    }
    const double from = current_.time;
    current_.time += step * states[static_cast<size_t>(current_.state)].speed;
    if (!FireEvents(current_, from, current_.time) || serial != serial_) return;
    // Cleared before picking, so the state's own transitions are considered in the same step that
    // ends the fade.
    if (fading_ && fadeTime_ >= fadeDuration_) fading_ = false;

    if (const int id = PickTransition(from, current_.time); id >= 0) {
        const AnimatorTransition& t = controller_->transition(id);
        // A trigger is used up by the transition it fired.
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(c.parameter)].b = false;
        // The offset is in normalized time, the duration in seconds. A fade begins with weight 0,
        // so the WritePose below still shows the old pose and nothing jumps.
        StartState(t.to, t.offset, t.duration);
    }
    WritePose();
}
