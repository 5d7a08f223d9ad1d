/*
 * Builds keyframe clips and samples them at a given time. Keys added through Position and Rotation
 * pass InsertKey, which keeps a channel sorted with one key per time; Segment relies on that order
 * to find the two keys around a time, and the Sample methods blend them. Rotations are normalized
 * on the way in, because BlendRotation expects unit quaternions. A clip holds its tracks in one
 * list and its events in another, the events sorted by time too.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace {
template <class Key, class V>
void InsertKey(std::vector<Key>& keys, float time, const V& value, std::string_view joint) {
    // NaN compares false with every time and would break the order that the binary searches depend
    // on.
    if (!std::isfinite(time)) {
        Log::Warning("Animation key of joint '" + std::string(joint) + "' has no valid time; dropped");
        return;
    }
    if (time < 0) time = 0;
    // Finds the first key not earlier than `time`. An equal time overwrites the value, so a second
    // key at 0.5 replaces the first.
    auto it =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time)
        it->value = value;
    else
        keys.insert(it, Key{time, value});
}

// Index of the key at or before `time` and the fraction towards the next one, shaped by `interp`.
template <class Key>
size_t Segment(const std::vector<Key>& keys, float time, Interpolation interp, float& frac) {
    // `keys` must not be empty. At or beyond either end frac stays 0, which tells callers not to
    // read key i + 1.
    frac = 0;
    if (time <= keys.front().time) return 0;
    if (time >= keys.back().time) return keys.size() - 1;
    // With keys at 0, 1 and 3 and time 1.5 this finds the key at 3, so i = 1, span = 2 and f =
    // 0.25; Smooth turns that into 0.15625.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    float f = span > 0 ? (time - keys[i].time) / span : 0;
    if (interp == Interpolation::Smooth) f = f * f * (3 - 2 * f);
    if (interp == Interpolation::Step) f = 0;
    frac = f;
    return i;
}
}  // namespace

Quaternion BlendRotation(const Quaternion& a, const Quaternion& b, float t) {
    float d = glm::dot(a, b);
    // q and -q are the same rotation; negating b when the dot product is negative takes the
    // shorter arc.
    const Quaternion c = d < 0 ? -b : b;
    d = std::abs(d);
    // A normalized lerp runs slow-fast-slow across wide angles; bending t with a cubic fitted to
    // the angle keeps it within a small fraction of a degree of a true slerp, without acos or sin.
    const float A = 1.0904f + d * (-3.2452f + d * (3.55645f - d * 1.43519f));
    const float B = 0.848013f + d * (-1.06021f + d * 0.215638f);
    const float k = A * (t - 0.5f) * (t - 0.5f) + B;
    // The correction is zero at t = 0, 0.5 and 1, so both ends are met exactly.
    const float u = t + t * (t - 0.5f) * (t - 1) * k;
    const Quaternion q = a * (1 - u) + c * u;
    return q * (1.f / std::sqrt(glm::dot(q, q)));
}

JointTrack& JointTrack::Position(float time, const Vector3& p) {
    InsertKey(position, time, p, joint);
    return *this;
}

JointTrack& JointTrack::Rotation(float time, const Quaternion& q) {
    const float len = glm::length(q);
    // A quaternion this short has no usable direction, and dividing by its length would store
    // garbage.
    if (!std::isfinite(len) || len < 1e-6f) {
        Log::Warning("Animation key of joint '" + joint + "' has no valid rotation; dropped");
        return *this;
    }
    InsertKey(rotation, time, q / len, joint);
    return *this;
}

Vector3 JointTrack::SamplePosition(float time) const {
    float f;
    const size_t i = Segment(position, time, interpolation, f);
    if (f <= 0) return position[i].value;
    return glm::mix(position[i].value, position[i + 1].value, f);
}

Quaternion JointTrack::SampleRotation(float time) const {
    float f;
    const size_t i = Segment(rotation, time, interpolation, f);
    if (f <= 0) return rotation[i].value;
    return BlendRotation(rotation[i].value, rotation[i + 1].value, f);
}

AnimationClip::AnimationClip(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(duration), loop_(loop) {
    // A clip without length would divide normalized time by zero and loop forever in one frame.
    if (!std::isfinite(duration_) || duration_ < 1e-3f) {
        Log::Warning("Animation clip '" + name_ + "' has no valid duration; using 1/60 s");
        duration_ = 1.f / 60.f;
    }
}

// The reference points into tracks_; adding another joint may reallocate the vector and invalidate
// it, so finish one track before asking for a new one.
JointTrack& AnimationClip::Track(std::string_view joint) {
    for (auto& t : tracks_)
        if (t.joint == joint) return t;
    tracks_.push_back(JointTrack{std::string(joint)});
    return tracks_.back();
}

AnimationClip& AnimationClip::Event(float time, std::string function) {
    if (!std::isfinite(time) || time < 0 || time > duration_) {
        Log::Warning("Animation event '" + function + "' of clip '" + name_ +
                     "' lies outside the clip; clamped");
        time = std::isfinite(time) ? std::clamp(time, 0.f, duration_) : 0.f;
    }
    // Inserting after equal times keeps events that share a time in the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, AnimationEvent{time, std::move(function)});
    return *this;
}
