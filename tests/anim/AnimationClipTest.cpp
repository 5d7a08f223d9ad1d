/*
 * Checks animation clips without an engine: how joint tracks turn keys into poses, how clips order
 * and limit their events, and how clips are read from JSON. The tests build tracks by chained
 * calls or parse text, then sample them at chosen times. Rotations are compared as signed angles
 * about z. Bad input is expected to leave a usable clip or no clip at all, with a log line in
 * either case, so those tests capture the log around the calls.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"

namespace {
// Brings the angle into a range around zero, so that 350 reads as -10 and can be compared with a
// small negative turn.
float ZAngle(const Quaternion& q) {
    float z = quat::ToEuler(q).z;
    return z > 180 ? z - 360 : z;
}
}  // namespace

TEST(AnimationClip, TracksInterpolateLinearSmoothOrStepwise) {
    struct Case {
        Interpolation interp;
        float time;
        float y;      // position between keys 0 -> 2 over one second
        float angle;  // rotation between 0 and 80 degrees over the same second
    };
    // Smooth follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, giving a height of
    // 0.3125 and an angle of 12.5. Step keeps the earlier key until the next one is reached.
    const Case cases[] = {
        {Interpolation::Linear, 0.25f, 0.5f, 20},
        {Interpolation::Linear, 0.5f, 1.0f, 40},
        {Interpolation::Smooth, 0.25f, 2 * 0.15625f, 80 * 0.15625f},
        {Interpolation::Smooth, 0.5f, 1.0f, 40},
        {Interpolation::Step, 0.9f, 0, 0},
        {Interpolation::Linear, -1, 0, 0},  // before the first key: holds it
        {Interpolation::Linear, 5, 2, 80},  // after the last key: holds it
    };
    for (const Case& c : cases) {
        JointTrack t{"j"};
        t.Interp(c.interp).Position(1, {0, 2, 0}).Position(0, {0, 0, 0});  // keys in any order
        t.Euler(0, {0, 0, 0}).Euler(1, {0, 0, 80});
        EXPECT_NEAR(t.SamplePosition(c.time).y, c.y, 1e-4) << static_cast<int>(c.interp) << " @" << c.time;
        EXPECT_NEAR(ZAngle(t.SampleRotation(c.time)), c.angle, 1e-2)
            << static_cast<int>(c.interp) << " @" << c.time;
    }
}

TEST(AnimationClip, RotationTakesTheShortWayAcrossTheWrap) {
    JointTrack t{"j"};
    // The short way is 20 degrees through 180, so halfway lies at 180; averaging the two numbers
    // would give 0. The check takes the absolute value because rounding may land on either side of
    // the wrap.
    t.Euler(0, {0, 0, 170}).Euler(1, {0, 0, -170});
    EXPECT_NEAR(std::abs(ZAngle(t.SampleRotation(0.5f))), 180, 1e-2);
}

TEST(AnimationClip, EventsStaySortedAndBadInputIsClampedWithAWarning) {
    Log::SetConsole(false);
    LogCapture log;
    AnimationClip clip("Throw", 1);
    // Added out of order, and the last one lies past the one-second clip: it is moved to time 1
    // and stays in the list.
    clip.Event(0.6f, "OnThrowBall").Event(0.3f, "OnSpawnBall").Event(1.5f, "Late");
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].function, "OnSpawnBall");
    EXPECT_EQ(clip.events()[1].function, "OnThrowBall");
    EXPECT_FLOAT_EQ(clip.events()[2].time, 1.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Late'"));

    AnimationClip empty("Empty", 0);
    EXPECT_GT(empty.duration(), 0.f);
    // A quaternion of all zeros is no rotation and NaN is no time, so neither key is stored.
    clip.Track("j").Rotation(0, Quaternion(0, 0, 0, 0)).Position(NAN, {1, 1, 1});
    EXPECT_TRUE(clip.Track("j").rotation.empty());
    EXPECT_TRUE(clip.Track("j").position.empty());
    // One line each for the late event, the zero duration, the zero quaternion and the NaN time.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(AnimationClip, LoadsFromJson) {
    // The quaternion is written w first: 0.7071068 in w and z is a quarter turn about z. Its track
    // mixes an euler key with a quat key.
    auto clip = AnimationClip::FromJson(R"({
        "name": "Wave", "duration": 1.2, "loop": true,
        "tracks": [{"joint": "Hips/ArmR", "interpolation": "smooth",
                    "rotation": [{"time": 0, "euler": [0, 0, 0]}, {"time": 0.6, "quat": [0.7071068, 0, 0, 0.7071068]}],
                    "position": [{"time": 0, "value": [0, 1, 0]}]}],
        "events": [{"time": 1.1, "function": "OnWaveComplete"}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Wave");
    EXPECT_FLOAT_EQ(clip->duration(), 1.2f);
    EXPECT_TRUE(clip->loop());
    ASSERT_EQ(clip->tracks().size(), 1u);
    const JointTrack& t = clip->tracks()[0];
    EXPECT_EQ(t.interpolation, Interpolation::Smooth);
    EXPECT_NEAR(ZAngle(t.SampleRotation(0.6f)), 90, 1e-2);
    // A lone key holds its value at every sampled time, here 0.3 seconds after it.
    EXPECT_FLOAT_EQ(t.SamplePosition(0.3f).y, 1.f);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].function, "OnWaveComplete");
}

TEST(AnimationClip, BadJsonIsRefusedWithAReason) {
    Log::SetConsole(false);
    const std::pair<const char*, const char*> cases[] = {
        {"{not json", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"duration": 1})", "missing \"name\""},
        {R"({"name": "A"})", "missing \"duration\""},
        {R"({"name": "A", "duration": 1, "loop": "yes"})", "\"loop\""},
        {R"({"name": "A", "duration": 1, "tracks": [{"rotation": []}]})", "no \"joint\""},
        {R"({"name": "A", "duration": 1, "tracks": [{"joint": "j", "interpolation": "cubic"}]})",
         "interpolation"},
        {R"({"name": "A", "duration": 1, "tracks": [{"joint": "j", "position": [{"time": 0, "value": [1, 2]}]}]})",
         "bad position key"},
        {R"({"name": "A", "duration": 1, "tracks": [{"joint": "j", "rotation": [{"time": 0}]}]})",
         "no euler or quat"},
        {R"({"name": "A", "duration": 1, "events": [{"time": 0.5}]})", "\"function\""},
    };
    for (auto& [text, why] : cases) {
        // Captured afresh for each text, so the expected reason must come from this very parse.
        LogCapture log;
        EXPECT_FALSE(AnimationClip::FromJson(text)) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, why)) << text;
    }
}

TEST(AnimationClip, BlendRotationStaysCloseToASlerpAtEveryAngle) {
    float worst = 0;
    for (float angle : {1.f, 30.f, 90.f, 150.f, 179.f})
        for (float t = 0; t <= 1.0001f; t += 0.05f) {
            // The loop limit lies a little above 1 because adding 0.05 in floats may overshoot,
            // which would skip the end of the blend.
            const Quaternion a = quat::Euler(10, 20, 0);
            // Turning a by the angle about a slanted axis puts b exactly that far away. All the
            // angles stay below 180, so the short way between them is unique.
            const Quaternion b = a * quat::AngleAxis(angle, glm::normalize(Vector3(1, 2, 3)));
            worst = std::max(worst, quat::Angle(BlendRotation(a, b, t), glm::slerp(a, b, t)));
        }
    EXPECT_LT(worst, 0.1f) << "degrees";
}
