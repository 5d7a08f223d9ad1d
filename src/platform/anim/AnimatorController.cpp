/*
 * Builds the state graph by appending to tables and turning each name into an index during the
 * call, so parameters and states have to be added before the transitions and conditions that name
 * them. Nothing is removed or reordered, which keeps every index handed out valid. Mistakes are
 * logged, not thrown: a duplicate leaves the first entry in force, and a transition that cannot be
 * resolved is marked broken while the chained calls carry on.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

#include "platform/core/Log.h"

// A rejected condition is not stored, so `broken` has to be set: without it the transition would
// be left with fewer conditions than asked for and fire too easily. A transition that no
// controller created has no owner, finds no parameter and ends up broken too.
AnimatorTransition& AnimatorTransition::Add(std::string_view param, ConditionMode mode, float threshold) {
    const int id = owner_ ? owner_->FindParameter(param) : -1;
    const std::string where = owner_ ? " in controller '" + owner_->name() + "'" : std::string();
    if (id < 0) {
        Log::Warning("Animator transition condition on unknown parameter '" + std::string(param) + "'" +
                     where + "; the transition is never taken");
        broken = true;
        return *this;
    }
    const auto type = owner_->parameters()[static_cast<size_t>(id)].type;
    const bool boolMode = mode == ConditionMode::If || mode == ConditionMode::IfNot;
    bool ok = true;
    // A trigger can only be tested with If, and a float only with Greater or Less. Equals with 0
    // fits an int parameter, but the same call on a float breaks the transition.
    switch (type) {
        case AnimatorParameterType::Trigger:
            ok = mode == ConditionMode::If;
            break;
        case AnimatorParameterType::Bool:
            ok = boolMode;
            break;
        case AnimatorParameterType::Int:
            ok = !boolMode;
            break;
        case AnimatorParameterType::Float:
            ok = mode == ConditionMode::Greater || mode == ConditionMode::Less;
            break;
    }
    // A NaN threshold would make NotEqual hold for every value and the other comparisons for none.
    if (!ok || !std::isfinite(threshold)) {
        Log::Warning("Animator transition condition does not fit parameter '" + std::string(param) + "'" +
                     where + "; the transition is never taken");
        broken = true;
        return *this;
    }
    conditions.push_back(AnimatorCondition{id, mode, threshold});
    return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    if (FindParameter(p.name) >= 0) {
        Log::Warning("Animator controller '" + name_ + "' already has a parameter '" + p.name + "'");
        return *this;
    }
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = value;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string name, int value) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = value;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = value;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger});
}

// Clips that name the same path share one entry, so the table holds each joint once, in order of
// first use.
int AnimatorController::JointIndex(std::string_view path) {
    for (size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i].path == path) return static_cast<int>(i);
    joints_.push_back(AnimatorJoint{std::string(path)});
    return static_cast<int>(joints_.size() - 1);
}

// A repeated name returns the index of the existing state, whose clip and speed stay as they were.
int AnimatorController::AddState(std::string name, ClipPtr clip, float speed) {
    if (int existing = FindState(name); existing >= 0) {
        Log::Warning("Animator controller '" + name_ + "' already has a state '" + name + "'");
        return existing;
    }
    // NaN and infinity also become 0.
    if (!std::isfinite(speed) || speed < 0) {
        Log::Warning("Animator state '" + name + "' has a speed below zero; using 0");
        speed = 0;
    }
    AnimatorState s;
    s.name = std::move(name);
    s.speed = speed;
    s.clip = std::move(clip);
    if (s.clip)
        for (const JointTrack& t : s.clip->tracks()) {
            const int j = JointIndex(t.joint);
            // Valid only until the next JointIndex call, which may grow the vector and move its
            // elements; that is why the state keeps the index.
            AnimatorJoint& joint = joints_[static_cast<size_t>(j)];
            // The flags add up over all clips: one clip with position keys marks the joint, and a
            // later clip without them does not clear it.
            joint.position |= !t.position.empty();
            joint.rotation |= !t.rotation.empty();
            // Pushed for every track, even one without keys, so that entry i belongs to track i.
            s.trackJoint.push_back(j);
        }
    states_.push_back(std::move(s));
    if (defaultState_ < 0) defaultState_ = 0;
    return static_cast<int>(states_.size() - 1);
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int s = FindState(name);
    if (s < 0) {
        Log::Warning("Animator controller '" + name_ + "' has no state '" + std::string(name) +
                     "' to make the default");
        return;
    }
    defaultState_ = s;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    AnimatorTransition& t = transitions_.emplace_back();
    // Has to be set before the caller chains conditions, since Add finds parameters through it.
    t.owner_ = this;
    t.from = FindState(from);
    t.to = FindState(to);
    if (t.from < 0 || t.to < 0) {
        Log::Warning("Animator controller '" + name_ + "': transition '" + std::string(from) + "' -> '" +
                     std::string(to) + "' names an unknown state; it is never taken");
        // The entry stays in the deque so the caller has something to chain on, but no state lists
        // its index.
        t.broken = true;
        return t;
    }
    states_[static_cast<size_t>(t.from)].transitions.push_back(static_cast<int>(transitions_.size() - 1));
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    AnimatorTransition& t = transitions_.emplace_back();
    t.owner_ = this;
    // `from` keeps its -1, which here means any state.
    t.to = FindState(to);
    if (t.to < 0) {
        Log::Warning("Animator controller '" + name_ + "': any-state transition to unknown state '" +
                     std::string(to) + "'; it is never taken");
        t.broken = true;
        return t;
    }
    anyState_.push_back(static_cast<int>(transitions_.size() - 1));
    return t;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}
