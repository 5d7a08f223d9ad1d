#pragma once
// Writes a keyframe clip step by step: each step keys one joint (euler angles in degrees, or a
// position) at the times given, or adds an event, and returns the builder for the next step.
//   ClipBuilder c("Wave", 1.0f, false);
//   c.Rot(RigPaths::kArmR, {{0, {0, 0, 8}}, {0.5f, {-160, 0, 20}}}).Event(0.9f, "OnWaveComplete");
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/anim/AnimationClip.h"

class ClipBuilder {
public:
    using Keys = std::initializer_list<std::pair<float, Vector3>>;

    ClipBuilder(std::string name, float duration, bool loop)
        : clip_(std::make_shared<AnimationClip>(std::move(name), duration, loop)) {}
    ClipBuilder& Rot(const char* joint, Keys keys, Interpolation i = Interpolation::Smooth) {
        JointTrack& t = clip_->Track(joint).Interp(i);
        for (const auto& [time, euler] : keys) t.Euler(time, euler);
        return *this;
    }
    ClipBuilder& Pos(const char* joint, Keys keys) {
        JointTrack& t = clip_->Track(joint).Interp(Interpolation::Smooth);
        for (const auto& [time, p] : keys) t.Position(time, p);
        return *this;
    }
    JointTrack& Track(const char* joint) { return clip_->Track(joint); }
    ClipBuilder& Event(float time, const char* function) {
        clip_->Event(time, function);
        return *this;
    }
    operator ClipPtr() const { return clip_; }

private:
    std::shared_ptr<AnimationClip> clip_;
};
