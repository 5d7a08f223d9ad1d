#pragma once
// Plays an AnimatorController on the joints below its object. Game code drives it through named
// parameters; clips' events call named operations on the object (GameObject::SendMessage). It
// advances in the scene's Animate step, after the routines, by game time (or unscaled time).
//
// Unknown parameter names are ignored without a word: the game sets gestures that some models'
// controllers do not have.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

class AnimatorSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    const ControllerPtr& controller() const { return controller_; }
    // Starts the controller's default state with default parameters. Joints are looked up on the
    // next update, so the model's children may be added after this call.
    void controller(ControllerPtr c);

    float speed() const { return speed_; }
    void speed(float s) { speed_ = s > 0 ? s : 0; }  // also turns NaN into a stop
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // When false (the default) re-enabling the animator starts over from the default state.
    bool keepStateOnDisable = false;

    // Parameters by name or by id (ParameterId, -1 when the controller lacks it).
    int ParameterId(std::string_view name) const;
    void SetBool(std::string_view name, bool v) { SetBool(ParameterId(name), v); }
    void SetInteger(std::string_view name, int v) { SetInteger(ParameterId(name), v); }
    void SetFloat(std::string_view name, float v) { SetFloat(ParameterId(name), v); }
    void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
    bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(ParameterId(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }
    // True while a trigger is set and not yet consumed by a transition.
    bool GetTrigger(std::string_view name) const { return GetTrigger(ParameterId(name)); }

    void SetBool(int id, bool v);
    void SetInteger(int id, int v);
    void SetFloat(int id, float v);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool GetBool(int id) const;
    int GetInteger(int id) const;
    float GetFloat(int id) const;
    bool GetTrigger(int id) const;

    // Jumps to a state at once (no blend), at `normalizedTime` of its clip.
    void Play(std::string_view state, float normalizedTime = 0);
    // Blends from the current pose into `state` over `seconds`.
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0);

    // The state playing (the destination while a cross-fade runs); empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Time in the current state in clip lengths: 1.5 is half-way through the second loop.
    float normalizedTime() const;
    bool IsInTransition() const { return fading_; }

    // Looks the joints up again (after the model's hierarchy changed); their pose at that moment
    // becomes what clips leave unanimated.
    void Rebind() { bound_ = false; }

    // One step of `dt` seconds (already scaled as the update mode asks). The AnimatorSystem calls
    // this; tests and tools may too.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct JointPose {
        Vector3 position;
        Quaternion rotation;
    };
    struct Layer {  // one state playing: its index, its time in seconds, whether it just began
        int state = -1;
        double time = 0;  // double: an idle loop may run for hours
        bool entering = false;
    };

    const AnimatorParameter* Param(int id, AnimatorParameterType type) const;
    void ResetParameters();
    void StartState(int state, float normalizedTime, float fadeSeconds);
    void Bind();
    bool FireEvents(Layer& layer, double from, double to);
    bool Conditions(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double from, double to) const;
    int PickTransition(double from, double to) const;
    void Sample(const Layer& layer, std::vector<JointPose>& pose) const;
    void WritePose();

    ControllerPtr controller_;
    std::vector<Value> values_;
    Layer current_;
    Layer previous_;  // the state faded out of
    bool fading_ = false;
    bool previousFrozen_ = false;  // a fade interrupted another: blend from a still snapshot
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    float speed_ = 1;
    uint32_t serial_ = 0;  // bumped on every state change, so event dispatch notices a switch
    bool bound_ = false;
    bool poseDirty_ = true;

    std::vector<Ref<Transform>> joints_;  // parallel to the controller's joint table
    std::vector<JointPose> rest_;         // pose when bound: what a clip leaves unanimated
    std::vector<JointPose> pose_;         // last pose written
    std::vector<JointPose> from_;         // scratch: the faded-out pose

    AnimatorSystem* system_ = nullptr;
    size_t systemIndex_ = 0;
    bool everEnabled_ = false;
};
