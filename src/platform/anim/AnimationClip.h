#pragma once
// A clip is plain data: a duration, a loop flag, keyframe tracks for named joints (descendant
// transforms of the animated object) and events that call a named operation on the object at a
// given time. Build it in code (or from JSON), then share it between controllers; a clip handed to
// a controller is not changed any more.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

enum class Interpolation {
    Linear,  // straight between keys
    Smooth,  // eases in and out of every key (no overshoot)
    Step,    // holds each key until the next
};

// Interpolates rotations the short way, at (very nearly) even angular speed like a slerp but at a
// fraction of its cost: it runs for every joint of every animator each frame.
Quaternion BlendRotation(const Quaternion& a, const Quaternion& b, float t);

struct PositionKey {
    float time;
    Vector3 value;
};

struct RotationKey {
    float time;
    Quaternion value;
};

struct JointTrack {
    std::string joint;  // a path of names below the animated object ("Hips/Spine/ArmR") or one name
    Interpolation interpolation = Interpolation::Linear;
    std::vector<PositionKey> position;  // local position; empty: the clip leaves it alone
    std::vector<RotationKey> rotation;  // local rotation; empty: the clip leaves it alone

    JointTrack& Position(float time, const Vector3& p);
    JointTrack& Rotation(float time, const Quaternion& q);
    JointTrack& Euler(float time, const Vector3& degrees) { return Rotation(time, quat::Euler(degrees)); }
    JointTrack& Interp(Interpolation i) {
        interpolation = i;
        return *this;
    }

    // Samples at `time` (seconds inside the clip). Only valid for a non-empty channel.
    Vector3 SamplePosition(float time) const;
    Quaternion SampleRotation(float time) const;
};

struct AnimationEvent {
    float time;
    std::string function;  // the operation called through GameObject::SendMessage
    mutable bool warnedNoReceiver = false;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float duration, bool loop = false);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    bool loop() const { return loop_; }
    void loop(bool on) { loop_ = on; }

    // The track of a joint, made on first use.
    JointTrack& Track(std::string_view joint);
    const std::vector<JointTrack>& tracks() const { return tracks_; }

    // Events stay sorted by time; times outside the clip are clamped into it.
    AnimationClip& Event(float time, std::string function);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Parses a clip from JSON text; null (and a logged error) when the text is not a valid clip.
    // {"name": "Wave", "duration": 1.2, "loop": false,
    //  "tracks": [{"joint": "Hips/ArmR", "interpolation": "smooth",
    //              "rotation": [{"time": 0, "euler": [0, 0, 0]}, {"time": 0.6, "quat": [w, x, y, z]}],
    //              "position": [{"time": 0, "value": [0, 1, 0]}]}],
    //  "events": [{"time": 1.1, "function": "OnWaveComplete"}]}
    static std::shared_ptr<const AnimationClip> FromJson(std::string_view text);

private:
    std::string name_;
    float duration_;
    bool loop_;
    std::vector<JointTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;
