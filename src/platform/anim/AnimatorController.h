#pragma once
// The state graph an Animator runs: named parameters, states that play a clip, and transitions
// guarded by parameter conditions and/or an exit time. Built once in code and shared by every
// animator of the same kind of model; names are resolved to indices as the graph is built, so
// animators never look anything up by string while they play.
//
//   auto c = std::make_shared<AnimatorController>("Guard");
//   c->AddBool("Walk").AddTrigger("Attack").AddInt("AttackIndex");
//   c->AddState("Idle", idle);
//   c->AddState("Walk", walk);
//   c->AddTransition("Idle", "Walk").If("Walk").Duration(0.2f);
//   c->AddAnyStateTransition("Attack").If("Attack").Equals("AttackIndex", 0);
//   c->AddTransition("Attack", "Idle").ExitTime(1.f);
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    mutable bool warnedMismatch = false;  // a wrong-typed or non-number set is reported once, not every frame
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

class AnimatorController;

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = -1;    // -1: broken (an unknown state name); never taken
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the source state
    float duration = 0.1f;             // cross-fade, seconds
    float offset = 0;                  // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
    bool broken = false;

    // Conditions on parameters, all of which must hold. An unknown parameter breaks the transition.
    AnimatorTransition& If(std::string_view param) { return Add(param, ConditionMode::If, 0); }
    AnimatorTransition& IfNot(std::string_view param) { return Add(param, ConditionMode::IfNot, 0); }
    AnimatorTransition& Greater(std::string_view param, float v) {
        return Add(param, ConditionMode::Greater, v);
    }
    AnimatorTransition& Less(std::string_view param, float v) { return Add(param, ConditionMode::Less, v); }
    AnimatorTransition& Equals(std::string_view param, float v) {
        return Add(param, ConditionMode::Equals, v);
    }
    AnimatorTransition& NotEqual(std::string_view param, float v) {
        return Add(param, ConditionMode::NotEqual, v);
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized < 0 ? 0 : normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds < 0 ? 0 : seconds;
        return *this;
    }
    AnimatorTransition& Offset(float normalized) {
        offset = normalized < 0 ? 0 : normalized;
        return *this;
    }
    AnimatorTransition& ToSelf(bool on = true) {
        canTransitionToSelf = on;
        return *this;
    }

private:
    friend class AnimatorController;
    AnimatorTransition& Add(std::string_view param, ConditionMode mode, float threshold);
    const AnimatorController* owner_ = nullptr;
};

struct AnimatorState {
    std::string name;
    ClipPtr clip;  // may be empty: the state holds the pose for one second of normalized time
    float speed = 1;
    std::vector<int> transitions;  // indices into the controller's transitions, in order added
    std::vector<int> trackJoint;   // per clip track: index into the controller's joint table
    float duration() const { return clip ? clip->duration() : 1.f; }
    bool loop() const { return clip && clip->loop(); }
};

// Which parts of a joint any clip of the controller moves (others are left to game code).
struct AnimatorJoint {
    std::string path;
    bool position = false;
    bool rotation = false;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }

    AnimatorController& AddFloat(std::string name, float value = 0);
    AnimatorController& AddInt(std::string name, int value = 0);
    AnimatorController& AddBool(std::string name, bool value = false);
    AnimatorController& AddTrigger(std::string name);

    // The first state added is the default one until SetDefaultState says otherwise. Returns the
    // state's index (also what FindState gives).
    int AddState(std::string name, ClipPtr clip, float speed = 1);
    void SetDefaultState(std::string_view name);

    // Transitions are checked in the order added; any-state ones before the current state's own.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const AnimatorTransition& transition(int i) const { return transitions_[static_cast<size_t>(i)]; }
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<AnimatorJoint>& joints() const { return joints_; }
    int defaultState() const { return defaultState_; }

private:
    friend struct AnimatorTransition;
    AnimatorController& AddParameter(AnimatorParameter p);
    int JointIndex(std::string_view path);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;  // stable addresses for the builder calls
    std::vector<int> anyState_;
    std::vector<AnimatorJoint> joints_;
    int defaultState_ = -1;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;
