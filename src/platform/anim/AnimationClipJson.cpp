// Clips as data files: the same shape as a clip built in code.
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"

namespace {
using nlohmann::json;

// `out` is written only once all three elements have proved to be numbers.
bool ReadVec3(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
}

bool ReadQuat(const json& j, Quaternion& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    // The numbers are passed in file order, w first. They need not have unit length, since
    // JointTrack::Rotation normalizes them.
    out = Quaternion(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
    return true;
}

// Returning false lets Read set the reason and leave in a single statement.
bool Fail(std::string& why, std::string message) {
    why = std::move(message);
    return false;
}

// On failure `t` stays unset, so callers must give up on the key instead of using it.
bool ReadTime(const json& key, float& t) {
    auto it = key.find("time");
    if (it == key.end() || !it->is_number()) return false;
    t = it->get<float>();
    return true;
}

// Fills `clip` from `doc`; on failure returns false with `why` set.
bool Read(const json& doc, std::shared_ptr<AnimationClip>& clip, std::string& why) {
    if (!doc.is_object()) return Fail(why, "not a JSON object");
    auto name = doc.find("name");
    auto duration = doc.find("duration");
    if (name == doc.end() || !name->is_string()) return Fail(why, "missing \"name\"");
    if (duration == doc.end() || !duration->is_number()) return Fail(why, "missing \"duration\"");
    bool loop = false;
    if (auto l = doc.find("loop"); l != doc.end()) {
        if (!l->is_boolean()) return Fail(why, "\"loop\" is not true or false");
        loop = l->get<bool>();
    }
    // From here on a failure leaves a half-filled clip in `clip`; FromJson takes its name for the
    // error and then discards it. A duration of 0 is no failure: the constructor warns and uses
    // 1/60 s.
    clip = std::make_shared<AnimationClip>(name->get<std::string>(), duration->get<float>(), loop);

    if (auto tracks = doc.find("tracks"); tracks != doc.end()) {
        if (!tracks->is_array()) return Fail(why, "\"tracks\" is not a list");
        for (const json& t : *tracks) {
            // For an entry that is not an object, end() stands for "not found", so the next test
            // covers both cases.
            auto joint = t.is_object() ? t.find("joint") : t.end();
            if (joint == t.end() || !joint->is_string()) return Fail(why, "a track has no \"joint\"");
            // A joint listed twice gets the same track back, so the keys of both entries merge.
            // The reference holds for this pass because no other track is added during it.
            JointTrack& track = clip->Track(joint->get<std::string>());
            // Without this entry the track keeps its setting, which is Linear for a new one.
            if (auto in = t.find("interpolation"); in != t.end()) {
                const std::string s = in->is_string() ? in->get<std::string>() : "";
                if (s == "linear")
                    track.interpolation = Interpolation::Linear;
                else if (s == "smooth")
                    track.interpolation = Interpolation::Smooth;
                else if (s == "step")
                    track.interpolation = Interpolation::Step;
                else
                    return Fail(why, "unknown interpolation in track '" + track.joint + "'");
            }
            if (auto pos = t.find("position"); pos != t.end()) {
                if (!pos->is_array()) return Fail(why, "\"position\" of '" + track.joint + "' is not a list");
                for (const json& k : *pos) {
                    float time;
                    Vector3 v;
                    auto value = k.is_object() ? k.find("value") : k.end();
                    // The object test comes first and `time` and `v` are filled along the way, so
                    // both are set once the whole test passes.
                    if (!k.is_object() || !ReadTime(k, time) || value == k.end() || !ReadVec3(*value, v))
                        return Fail(why, "bad position key in track '" + track.joint + "'");
                    // Keys may stand in any order in the file, since Position sorts them. A
                    // negative time becomes 0, and a repeated time overwrites the earlier key.
                    track.Position(time, v);
                }
            }
            if (auto rot = t.find("rotation"); rot != t.end()) {
                if (!rot->is_array()) return Fail(why, "\"rotation\" of '" + track.joint + "' is not a list");
                for (const json& k : *rot) {
                    float time;
                    Vector3 e;
                    Quaternion q;
                    if (!k.is_object() || !ReadTime(k, time))
                        return Fail(why, "bad rotation key in track '" + track.joint + "'");
                    // "euler" wins when a key has both forms; "quat" is tried if "euler" is absent
                    // or malformed. A quat of zero length still reads as four numbers, so Rotation
                    // drops that key with a warning while the rest of the clip loads.
                    if (auto eu = k.find("euler"); eu != k.end() && ReadVec3(*eu, e))
                        track.Euler(time, e);
                    else if (auto qu = k.find("quat"); qu != k.end() && ReadQuat(*qu, q))
                        track.Rotation(time, q);
                    else
                        return Fail(why, "rotation key in track '" + track.joint + "' has no euler or quat");
                }
            }
        }
    }
    // Event clamps times against the duration, which is why the clip has to exist before its
    // events are read.
    if (auto events = doc.find("events"); events != doc.end()) {
        if (!events->is_array()) return Fail(why, "\"events\" is not a list");
        for (const json& e : *events) {
            float time;
            auto fn = e.is_object() ? e.find("function") : e.end();
            if (!e.is_object() || !ReadTime(e, time) || fn == e.end() || !fn->is_string())
                return Fail(why, "an event needs \"time\" and \"function\"");
            clip->Event(time, fn->get<std::string>());
        }
    }
    return true;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(std::string_view text) {
    // With exceptions off, a syntax error comes back as a discarded value instead of being thrown;
    // the nullptr means no parser callback.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        Log::Error("Animation clip: the text is not valid JSON");
        return nullptr;
    }
    std::shared_ptr<AnimationClip> clip;
    std::string why;
    if (!Read(doc, clip, why)) {
        // `clip` is still null when the failure came before "name" and "duration" were accepted,
        // so the message then goes without a name.
        Log::Error("Animation clip" + (clip ? " '" + clip->name() + "'" : std::string()) + ": " + why);
        return nullptr;
    }
    return clip;
}
