/*
 * Builds keyframe clips from hand-set joint angles and wires them into three state graphs: one for
 * the teacher, one for a seated pupil and one for the player's own arm. Each clip helper fills a
 * local ClipBuilder and hands it back as a ClipPtr. The three controller functions at the end
 * create a new AnimatorController, declare its parameters, add the clips as states and then link
 * the states. From there parameters steer the graph, while events placed in the slap, wave and
 * throw clips mark the moments game code has to react to. Each call builds its own clips, so
 * controllers share no state.
 */
#include "content/CharacterClips.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/ClipBuilder.h"

namespace {

namespace P = RigPaths;
using Clip = ClipBuilder;

// Leaves `from` for `to` when `param` is set (a trigger or a bool).
void When(AnimatorController& c, const char* from, const char* to, const char* param, float blend = 0.2f) {
    c.AddTransition(from, to).If(param).Duration(blend);
}
// The counterpart of When for bools: the state is left once `param` is clear. The looping states
// end this way, as they have no exit time of their own.
void Unless(AnimatorController& c, const char* from, const char* to, const char* param, float blend = 0.2f) {
    c.AddTransition(from, to).IfNot(param).Duration(blend);
}
// The exit time is a fraction of the clip, not seconds: the same 1 serves the 0.4 s flick and the
// 3 s vomiting. The blend starts only when the clip has played out, so an event keyed on its last
// moment belongs to the state being left.
void AtEnd(AnimatorController& c, const char* from, const char* to, float blend = 0.25f) {
    c.AddTransition(from, to).ExitTime(1.f).Duration(blend);
}

// ---- The teacher ------------------------------------------------------------------------------

ClipPtr TeacherIdle(bool tail) {
    // In the looping clips the last key of a track repeats its first, so the wrap shows no jump.
    // Change one and the other has to follow.
    Clip c("Idle", 2.4f, true);
    c.Rot(P::kSpine, {{0, {0, 0, 0}}, {1.2f, {2, 3, 0}}, {2.4f, {0, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.8f, {3, 12, 0}}, {1.6f, {0, -10, 0}}, {2.4f, {0, 0, 0}}})
        .Rot(P::kArmR, {{0, {0, 0, 6}}, {1.2f, {-4, 0, 8}}, {2.4f, {0, 0, 6}}})
        .Rot(P::kArmL, {{0, {0, 0, -6}}, {1.2f, {-4, 0, -8}}, {2.4f, {0, 0, -6}}});
    // The tail joint is keyed only on request, since only the monkey's rig is meant to have one.
    if (tail) c.Rot(P::kTail, {{0, {0, -15, 0}}, {1.2f, {0, 15, 0}}, {2.4f, {0, -15, 0}}});
    return c;
}

// Writing at the board with the right hand, a book in the left.
ClipPtr TeacherTeach(bool tail) {
    Clip c("Teach", 2.4f, true);
    // The raised arm wanders sideways from 12 out to 28 degrees and back to 8 while the forearm
    // makes the quick strokes, so the writing drifts along the board instead of staying on one
    // spot.
    c.Rot(P::kArmR, {{0, {-135, 0, 12}},
                     {0.3f, {-128, 0, 18}},
                     {0.6f, {-138, 0, 22}},
                     {0.9f, {-130, 0, 28}},
                     {1.2f, {-140, 0, 20}},
                     {1.5f, {-128, 0, 14}},
                     {1.8f, {-136, 0, 10}},
                     {2.1f, {-130, 0, 8}},
                     {2.4f, {-135, 0, 12}}});
    // The chalk's zigzag.
    JointTrack& chalk = c.Track(P::kForearmR).Interp(Interpolation::Linear);
    // Seventeen keys 0.15 s apart cover 0 to 2.4 s. Even keys are -25 and odd ones -45, and the
    // last, i = 16, is even, so the loop closes on the angle it began with. The reference is used
    // up here, before the next Rot adds a track and may move this one.
    for (int i = 0; i <= 16; ++i) chalk.Euler(0.15f * static_cast<float>(i), {i % 2 ? -45.f : -25.f, 0, 0});
    // A track with a single key is a held pose: the hand, the left arm and its forearm stay put
    // for the whole loop.
    c.Rot(P::kHandR, {{0, {-20, 0, 0}}})
        .Rot(P::kArmL, {{0, {-35, 0, -10}}})
        .Rot(P::kForearmL, {{0, {-85, 0, 0}}})
        .Rot(P::kHead, {{0, {-10, 5, 0}}, {1.2f, {-12, 15, 0}}, {2.4f, {-10, 5, 0}}})
        .Rot(P::kSpine, {{0, {0, 6, 0}}, {1.2f, {-2, 10, 0}}, {2.4f, {0, 6, 0}}});
    if (tail) c.Rot(P::kTail, {{0, {0, -10, 0}}, {1.2f, {0, 10, 0}}, {2.4f, {0, -10, 0}}});
    return c;
}

// Facing the class: hands on her hips, her gaze sweeping the rows.
ClipPtr TeacherWatch(bool tail) {
    Clip c("Watch", 3.0f, true);
    // Head and spine turn in phase, so at 1.5 s the gaze has gone 30 + 8 = 38 degrees to one side,
    // and at the ends of the loop as far to the other.
    c.Rot(P::kArmR, {{0, {10, 0, 45}}})
        .Rot(P::kForearmR, {{0, {-20, 0, -100}}})
        .Rot(P::kArmL, {{0, {10, 0, -45}}})
        .Rot(P::kForearmL, {{0, {-20, 0, 100}}})
        .Rot(P::kHead, {{0, {-5, -30, 0}}, {1.5f, {-5, 30, 0}}, {3.0f, {-5, -30, 0}}})
        .Rot(P::kSpine, {{0, {-4, -8, 0}}, {1.5f, {-4, 8, 0}}, {3.0f, {-4, -8, 0}}});
    if (tail)
        c.Rot(P::kTail, {{0, {-20, 0, 0}},
                         {0.75f, {-30, 20, 0}},
                         {1.5f, {-20, 0, 0}},
                         {2.25f, {-30, -20, 0}},
                         {3.0f, {-20, 0, 0}}});
    return c;
}

// One loop is two steps. A negative pitch brings a limb forward, so at 0 s the left leg is ahead
// (-25) and the left arm behind (20), with the right side the opposite. Each knee bends most, 35
// degrees, when its leg is furthest back. The hips rise by 0.02 at 0.225 s and 0.675 s, when the
// legs pass each other.
ClipPtr TeacherWalk(const RigMeasures& m, bool tail) {
    // Position keys are the joint's full local position, not an offset from the rest pose, so each
    // hip key has to carry the rig's hip height. Without it the body would sink to the model's
    // origin.
    const float h = m.hipHeight;
    Clip c("Walk", 0.9f, true);
    c.Rot(P::kLegL, {{0, {-25, 0, 0}}, {0.45f, {25, 0, 0}}, {0.9f, {-25, 0, 0}}})
        .Rot(P::kLegR, {{0, {25, 0, 0}}, {0.45f, {-25, 0, 0}}, {0.9f, {25, 0, 0}}})
        .Rot(P::kShinL, {{0, {8, 0, 0}},
                         {0.225f, {5, 0, 0}},
                         {0.45f, {35, 0, 0}},
                         {0.675f, {20, 0, 0}},
                         {0.9f, {8, 0, 0}}})
        .Rot(P::kShinR, {{0, {35, 0, 0}},
                         {0.225f, {20, 0, 0}},
                         {0.45f, {8, 0, 0}},
                         {0.675f, {5, 0, 0}},
                         {0.9f, {35, 0, 0}}})
        .Rot(P::kArmL, {{0, {20, 0, -6}}, {0.45f, {-20, 0, -6}}, {0.9f, {20, 0, -6}}})
        .Rot(P::kArmR, {{0, {-20, 0, 6}}, {0.45f, {20, 0, 6}}, {0.9f, {-20, 0, 6}}})
        .Rot(P::kForearmL, {{0, {-15, 0, 0}}})
        .Rot(P::kForearmR, {{0, {-15, 0, 0}}})
        .Rot(P::kSpine, {{0, {2, -4, 0}}, {0.45f, {2, 4, 0}}, {0.9f, {2, -4, 0}}})
        .Pos(P::kHips, {{0, {0, h, 0}},
                        {0.225f, {0, h + 0.02f, 0}},
                        {0.45f, {0, h, 0}},
                        {0.675f, {0, h + 0.02f, 0}},
                        {0.9f, {0, h, 0}}});
    if (tail) c.Rot(P::kTail, {{0, {0, -25, 0}}, {0.45f, {0, 25, 0}}, {0.9f, {0, -25, 0}}});
    return c;
}

// Running in circles with her arms over her head.
ClipPtr TeacherPanic(const RigMeasures& m, bool tail) {
    const float h = m.hipHeight;
    Clip c("Panic", 0.5f, true);
    // The arms swap the same two poses half a loop apart, so one is high while the other spreads
    // out. The legs take turns in the same 0.25 s rhythm, wider and faster than in the walk.
    c.Rot(P::kArmR, {{0, {-165, 0, 25}}, {0.25f, {-150, 0, 45}}, {0.5f, {-165, 0, 25}}})
        .Rot(P::kArmL, {{0, {-150, 0, -45}}, {0.25f, {-165, 0, -25}}, {0.5f, {-150, 0, -45}}})
        .Rot(P::kForearmR, {{0, {-30, 0, 0}}, {0.25f, {-10, 0, 0}}, {0.5f, {-30, 0, 0}}})
        .Rot(P::kForearmL, {{0, {-10, 0, 0}}, {0.25f, {-30, 0, 0}}, {0.5f, {-10, 0, 0}}})
        .Rot(P::kHead, {{0, {-15, -20, 0}}, {0.25f, {-15, 20, 0}}, {0.5f, {-15, -20, 0}}})
        .Rot(P::kLegL, {{0, {-40, 0, 0}}, {0.25f, {35, 0, 0}}, {0.5f, {-40, 0, 0}}})
        .Rot(P::kLegR, {{0, {35, 0, 0}}, {0.25f, {-40, 0, 0}}, {0.5f, {35, 0, 0}}})
        .Rot(P::kShinL, {{0, {15, 0, 0}}, {0.25f, {55, 0, 0}}, {0.5f, {15, 0, 0}}})
        .Rot(P::kShinR, {{0, {55, 0, 0}}, {0.25f, {15, 0, 0}}, {0.5f, {55, 0, 0}}})
        .Rot(P::kSpine, {{0, {12, 0, 0}}})
        .Pos(P::kHips, {{0, {0, h, 0}},
                        {0.125f, {0, h + 0.04f, 0}},
                        {0.25f, {0, h, 0}},
                        {0.375f, {0, h + 0.04f, 0}},
                        {0.5f, {0, h, 0}}});
    if (tail) c.Rot(P::kTail, {{0, {-60, -20, 0}}, {0.25f, {-60, 20, 0}}, {0.5f, {-60, -20, 0}}});
    return c;
}

// A wagging finger, leaning over the pupil.
ClipPtr TeacherScold() {
    Clip c("Scold", 1.8f, false);
    // The lean, the bent forearm and the left hand on the hip are held from 0.3 s to 1.5 s. In
    // between only the right arm's sideways angle (25 to -5, every 0.15 s) and the nodding head
    // move, which makes the wag.
    c.Rot(P::kSpine, {{0, {0, 0, 0}}, {0.3f, {14, 0, 0}}, {1.5f, {14, 0, 0}}, {1.8f, {0, 0, 0}}})
        .Rot(P::kArmR, {{0, {0, 0, 6}},
                        {0.3f, {-85, 0, 10}},
                        {0.45f, {-85, 0, 25}},
                        {0.6f, {-85, 0, -5}},
                        {0.75f, {-85, 0, 25}},
                        {0.9f, {-85, 0, -5}},
                        {1.05f, {-85, 0, 25}},
                        {1.2f, {-85, 0, -5}},
                        {1.35f, {-85, 0, 25}},
                        {1.5f, {-85, 0, 10}},
                        {1.8f, {0, 0, 6}}})
        .Rot(P::kForearmR, {{0, {-8, 0, 0}}, {0.3f, {-70, 0, 0}}, {1.5f, {-70, 0, 0}}, {1.8f, {-8, 0, 0}}})
        .Rot(P::kArmL, {{0, {0, 0, -6}}, {0.3f, {10, 0, -45}}, {1.5f, {10, 0, -45}}, {1.8f, {0, 0, -6}}})
        .Rot(P::kForearmL,
             {{0, {-8, 0, 0}}, {0.3f, {-20, 0, 100}}, {1.5f, {-20, 0, 100}}, {1.8f, {-8, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}},
                        {0.3f, {10, 0, 0}},
                        {0.6f, {18, 0, 0}},
                        {0.9f, {8, 0, 0}},
                        {1.2f, {18, 0, 0}},
                        {1.5f, {10, 0, 0}},
                        {1.8f, {0, 0, 0}}});
    return c;
}

// One slap with the right hand: a wind-up out to the side, then the swing across.
void RightSlap(Clip& c, float t0) {
    // Keys only the way out and across, ending 0.65 s after `t0`. The caller adds the key that
    // brings the arm back to rest: 1.0 s in Attack, 0.85 s in Attack2. Any such key must come
    // later than the last one here.
    c.Rot(P::kArmR, {{t0, {0, 0, 6}},
                     {t0 + 0.35f, {-70, 0, 80}},
                     {t0 + 0.5f, {-85, 0, -15}},
                     {t0 + 0.65f, {-80, 0, -20}}});
}

// The spine winds up with the arm (30 degrees at 0.35 s) and whips through with it (-25 at 0.5 s),
// while the head turns against it to keep facing the target. The event sits on the clip's very
// end, so the clip length and the event time have to stay the same constant.
ClipPtr TeacherAttack() {
    Clip c("Attack", CharacterClips::kTeacherSlapTime, false);
    RightSlap(c, 0);
    c.Rot(P::kArmR, {{1.0f, {0, 0, 6}}})
        .Rot(P::kForearmR, {{0, {-8, 0, 0}}, {0.35f, {-50, 0, 0}}, {0.5f, {-10, 0, 0}}, {1.0f, {-8, 0, 0}}})
        .Rot(P::kSpine, {{0, {0, 0, 0}},
                         {0.35f, {0, 30, 0}},
                         {0.5f, {8, -25, 0}},
                         {0.7f, {5, -20, 0}},
                         {1.0f, {0, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.35f, {0, -10, 0}}, {0.5f, {5, 10, 0}}, {1.0f, {0, 0, 0}}})
        .Event(CharacterClips::kTeacherSlapTime, "OnAttackComplete");
    return c;
}

// A slap with each hand.
ClipPtr TeacherAttack2() {
    Clip c("Attack2", CharacterClips::kTeacherDoubleSlapTime, false);
    RightSlap(c, 0);
    // The left arm repeats the right one's timing 0.7 s later with the sideways angles mirrored:
    // wind-up at 1.05 s, swing at 1.2 s, follow-through at 1.35 s. The right arm is still
    // returning, until 0.85 s, when the left one starts, so the two slaps run into each other.
    c.Rot(P::kArmR, {{0.85f, {0, 0, 6}}})
        .Rot(P::kForearmR, {{0, {-8, 0, 0}}, {0.35f, {-50, 0, 0}}, {0.5f, {-10, 0, 0}}, {0.85f, {-8, 0, 0}}})
        .Rot(P::kArmL, {{0, {0, 0, -6}},
                        {0.7f, {0, 0, -6}},
                        {1.05f, {-70, 0, -80}},
                        {1.2f, {-85, 0, 15}},
                        {1.35f, {-80, 0, 20}},
                        {1.7f, {0, 0, -6}}})
        .Rot(P::kForearmL, {{0, {-8, 0, 0}},
                            {0.7f, {-8, 0, 0}},
                            {1.05f, {-50, 0, 0}},
                            {1.2f, {-10, 0, 0}},
                            {1.7f, {-8, 0, 0}}})
        .Rot(P::kSpine, {{0, {0, 0, 0}},
                         {0.35f, {0, 30, 0}},
                         {0.5f, {8, -25, 0}},
                         {0.75f, {0, 0, 0}},
                         {1.05f, {0, -30, 0}},
                         {1.2f, {8, 25, 0}},
                         {1.45f, {4, 15, 0}},
                         {1.7f, {0, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.5f, {5, 10, 0}}, {1.2f, {5, -10, 0}}, {1.7f, {0, 0, 0}}})
        .Event(CharacterClips::kTeacherDoubleSlapTime, "OnAttack2Complete");
    return c;
}

// Three heaves, at 0.8, 1.6 and 2.4 s, are made by the spine alone going from 40 to 50 degrees or
// more. Arms and hips hold their pose from 0.4 s to 2.6 s, and then all joints return to standing
// together at 3.0 s.
ClipPtr TeacherVomit(const RigMeasures& m) {
    const float h = m.hipHeight;
    Clip c("Vomit", 3.0f, false);
    // The hips move down 0.03 and back 0.06 while the trunk is bent forward, which keeps her
    // weight over her feet.
    c.Rot(P::kSpine, {{0, {0, 0, 0}},
                      {0.4f, {40, 0, 0}},
                      {0.8f, {52, 0, 0}},
                      {1.2f, {40, 0, 0}},
                      {1.6f, {52, 0, 0}},
                      {2.0f, {40, 0, 0}},
                      {2.4f, {50, 0, 0}},
                      {3.0f, {0, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}},
                        {0.4f, {15, 0, 0}},
                        {0.8f, {-5, 0, 0}},
                        {1.2f, {15, 0, 0}},
                        {1.6f, {-5, 0, 0}},
                        {2.4f, {10, 0, 0}},
                        {3.0f, {0, 0, 0}}})
        .Rot(P::kArmR, {{0, {0, 0, 6}}, {0.4f, {-40, 0, 10}}, {2.6f, {-40, 0, 10}}, {3.0f, {0, 0, 6}}})
        .Rot(P::kForearmR,
             {{0, {-8, 0, 0}}, {0.4f, {-70, 0, -20}}, {2.6f, {-70, 0, -20}}, {3.0f, {-8, 0, 0}}})
        .Rot(P::kArmL, {{0, {0, 0, -6}}, {0.4f, {-40, 0, -10}}, {2.6f, {-40, 0, -10}}, {3.0f, {0, 0, -6}}})
        .Rot(P::kForearmL, {{0, {-8, 0, 0}}, {0.4f, {-70, 0, 20}}, {2.6f, {-70, 0, 20}}, {3.0f, {-8, 0, 0}}})
        .Pos(P::kHips, {{0, {0, h, 0}},
                        {0.4f, {0, h - 0.03f, -0.06f}},
                        {2.6f, {0, h - 0.03f, -0.06f}},
                        {3.0f, {0, h, 0}}});
    return c;
}

// ---- Crouching, when the class sits down ----------------------------------------------------
// She squats on the balls of her feet wherever she stands, forearms on her knees. The legs are
// keyed together with the hips at every step, so her shoes stay on the floor all the way down and
// up, and the ankles stay where she stood.

constexpr float kCrouchThigh = -100;  // the knees come up a little above the hips
// The shin's pitch is the sum of both angles: -100 + 135 = 35 degrees when fully down. It is
// positive all the way, so the toe is the lowest point of the shoe and the heel lifts.
constexpr float kCrouchKnee = 135;
// More steps follow the curved path of the hips more closely; between two keys the feet are only
// approximately still.
constexpr int kCrouchSteps = 8;

// A point of a leg seen from the side: height and how far ahead.
struct Side {
    // Both values are relative to whatever joint the point was measured from, so adding two of
    // them walks down the leg: hip to knee, then knee to ankle.
    float up, ahead;
    Side operator+(const Side& o) const { return {up + o.up, ahead + o.ahead}; }
};

// Where the point (`up`, `ahead`) of a limb goes when the limb is pitched by `degrees` about x: a
// positive pitch swings what hangs below the joint backwards.
Side Swing(float degrees, float up, float ahead) {
    // A plain rotation in the side plane. A thigh of length 1 hangs at up = -1, ahead = 0; pitched
    // by -100 degrees it ends at up 0.17, ahead 0.98, so the knee is slightly above the leg joint
    // and well in front of it.
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {up * c - ahead * s, up * s + ahead * c};
}

// The hips' local position that stands legs pitched so on their soles, ankles under the model.
Vector3 HipsOnTheFloor(const RigMeasures& m, float thigh, float knee) {
    // Everything here is measured from the leg joint, which hangs `legDrop` below the hips. The
    // foot has no angle of its own: toe and heel turn rigidly with the shin, so their height
    // depends on the shin's pitch as well as on the knee's place.
    const Side kneeAt = Swing(thigh, -m.thigh, 0);
    const float shin = thigh + knee;
    const Side ankle = kneeAt + Swing(shin, -m.shin, 0);
    const Side toe = kneeAt + Swing(shin, -m.shin - m.sole, m.toe);
    const Side heel = kneeAt + Swing(shin, -m.shin - m.sole, -m.heel);
    // The lower of toe and heel is put at height 0, and the ankle at depth 0. With thigh and shin
    // both 0.4, the full crouch has the knee 0.39 ahead and the ankle 0.23 behind the knee, so the
    // hips go back by about 0.16. Upright legs give no shift, and the height is then legDrop +
    // thigh + shin + sole.
    return {0, m.legDrop - std::min(toe.up, heel.up), -ankle.ahead};
}

// From standing (`down`) or from the crouch back up, over `duration`.
void CrouchLegs(Clip& c, const RigMeasures& m, float duration, bool down) {
    // Straight lines between the keys keep hips and legs in step with each other. The easing is
    // already in the keyed values, so a curved interpolation on top would let the joints drift
    // apart between keys.
    for (const char* joint : {P::kHips, P::kLegL, P::kLegR, P::kShinL, P::kShinR})
        c.Track(joint).Interp(Interpolation::Linear);
    for (int i = 0; i <= kCrouchSteps; ++i) {
        const float u = static_cast<float>(i) / kCrouchSteps;
        // Smoothstep: slow at both ends, with the time keys evenly spaced. At u = 0.25 it gives
        // 0.16, so on the way down the thigh is at -15.6 and the knee at 21.1 degrees; at u = 0.5
        // exactly half the crouch is reached.
        const float eased = u * u * (3 - 2 * u);
        // Getting up takes the same poses in reverse: its first key is Sit's last, so the change
        // from one clip to the other leaves the feet where they are.
        const float f = down ? eased : 1 - eased;
        const float thigh = kCrouchThigh * f, knee = kCrouchKnee * f;
        const float t = duration * u;
        // Tracks live in one list: look each up afresh, as adding one may move the others.
        c.Track(P::kHips).Position(t, HipsOnTheFloor(m, thigh, knee));
        c.Track(P::kLegL).Euler(t, {thigh, 0, -8 * f});  // knees a little apart
        c.Track(P::kLegR).Euler(t, {thigh, 0, 8 * f});
        c.Track(P::kShinL).Euler(t, {knee, 0, 0});
        c.Track(P::kShinR).Euler(t, {knee, 0, 0});
    }
}

// The upper body's crouch: leaning over her knees, forearms resting on them, looking ahead.
struct UpperPose {
    Vector3 spine, head, armL, armR, forearmL, forearmR;
};
// The same rest angles that start and end the slaps, the scolding and the vomiting. If they change
// in one place, the others have to follow, or the blends back to Idle will show it.
constexpr UpperPose kStanding{{0, 0, 0}, {0, 0, 0}, {0, 0, -6}, {0, 0, 6}, {-8, 0, 0}, {-8, 0, 0}};
// Angles add up along the body: the head's -28 nearly cancels the spine's 32, leaving her looking
// ahead. The upper arm ends almost vertical (32 - 30 = 2) and the forearm nearly level (2 - 88 =
// -86).
constexpr UpperPose kCrouched{{32, 0, 0}, {-28, 0, 0}, {-30, 0, -10}, {-30, 0, 10}, {-88, 0, 0}, {-88, 0, 0}};

void UpperBody(Clip& c, float duration, const UpperPose& from, const UpperPose& to) {
    c.Rot(P::kSpine, {{0, from.spine}, {duration, to.spine}})
        .Rot(P::kHead, {{0, from.head}, {duration, to.head}})
        .Rot(P::kArmL, {{0, from.armL}, {duration, to.armL}})
        .Rot(P::kArmR, {{0, from.armR}, {duration, to.armR}})
        .Rot(P::kForearmL, {{0, from.forearmL}, {duration, to.forearmL}})
        .Rot(P::kForearmR, {{0, from.forearmR}, {duration, to.forearmR}});
}

ClipPtr TeacherSit(const RigMeasures& m) {
    // One length for the clip, the legs and the upper body, so that all of them arrive in the
    // crouch at the same moment.
    constexpr float kDuration = 0.7f;
    Clip c("Sit", kDuration, false);
    CrouchLegs(c, m, kDuration, true);
    UpperBody(c, kDuration, kStanding, kCrouched);
    return c;
}

ClipPtr TeacherGetUp(const RigMeasures& m) {
    constexpr float kDuration = 0.6f;
    Clip c("GetUp", kDuration, false);
    CrouchLegs(c, m, kDuration, false);
    UpperBody(c, kDuration, kCrouched, kStanding);
    return c;
}

// ---- Pupils -----------------------------------------------------------------------------------

// Seated rest: forearms on the desk.
constexpr Vector3 kArmRest{-25, 0, 0};
// PupilIdle keys neither the left arm nor the forearms, so a gesture that moves them and then
// returns to Idle has to bring them back to these rest angles itself, as its last key.
constexpr Vector3 kForearmRest{-65, 0, 0};

ClipPtr PupilIdle() {
    Clip c("Idle", 3.2f, true);
    c.Rot(P::kSpine, {{0, {0, 0, 0}}, {1.6f, {3, 4, 0}}, {3.2f, {0, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {1.0f, {4, 10, 0}}, {2.2f, {2, -8, 0}}, {3.2f, {0, 0, 0}}})
        .Rot(P::kArmR, {{0, kArmRest}, {1.6f, {-28, 0, 3}}, {3.2f, kArmRest}});
    return c;
}

ClipPtr PupilRead() {
    Clip c("Read", 2.6f, false);
    // All joints reach the reading pose at 0.35 s and hold it to 2.2 s. Only the head keeps moving
    // in between, from 22 to 24 degrees down and a little to each side, as if following lines.
    c.Rot(P::kArmR, {{0, kArmRest}, {0.35f, {-45, 0, -15}}, {2.2f, {-45, 0, -15}}, {2.6f, kArmRest}})
        .Rot(P::kForearmR,
             {{0, kForearmRest}, {0.35f, {-95, 0, 20}}, {2.2f, {-95, 0, 20}}, {2.6f, kForearmRest}})
        .Rot(P::kArmL, {{0, kArmRest}, {0.35f, {-45, 0, 15}}, {2.2f, {-45, 0, 15}}, {2.6f, kArmRest}})
        .Rot(P::kForearmL,
             {{0, kForearmRest}, {0.35f, {-95, 0, -20}}, {2.2f, {-95, 0, -20}}, {2.6f, kForearmRest}})
        .Rot(
            P::kHead,
            {{0, {0, 0, 0}}, {0.35f, {22, 0, 0}}, {1.3f, {24, 6, 0}}, {2.2f, {22, -4, 0}}, {2.6f, {0, 0, 0}}})
        .Rot(P::kSpine, {{0, {0, 0, 0}}, {0.35f, {8, 0, 0}}, {2.2f, {8, 0, 0}}, {2.6f, {0, 0, 0}}});
    return c;
}

ClipPtr PupilHandUp() {
    Clip c("HandUp", 2.2f, false);
    // At about -175 degrees the arm points almost straight up. The sway between 0.3 s and 1.9 s is
    // only a few degrees, while the spine leans 5 degrees to lift the shoulder.
    c.Rot(P::kArmR, {{0, kArmRest},
                     {0.3f, {-175, 0, 8}},
                     {0.8f, {-172, 0, 14}},
                     {1.3f, {-176, 0, 4}},
                     {1.9f, {-175, 0, 8}},
                     {2.2f, kArmRest}})
        .Rot(P::kForearmR,
             {{0, kForearmRest}, {0.3f, {-10, 0, 0}}, {1.9f, {-10, 0, 0}}, {2.2f, kForearmRest}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.3f, {-12, 0, -5}}, {1.9f, {-12, 0, -5}}, {2.2f, {0, 0, 0}}})
        .Rot(P::kSpine, {{0, {0, 0, 0}}, {0.3f, {0, 0, 5}}, {1.9f, {0, 0, 5}}, {2.2f, {0, 0, 0}}});
    return c;
}

ClipPtr PupilLookAround() {
    // The spelling is part of the contract: the trigger, the state and the transitions all use
    // this exact string.
    Clip c("LookArround", 2.4f, false);
    c.Rot(P::kHead,
          {{0, {0, 0, 0}}, {0.5f, {0, -65, 0}}, {1.4f, {0, 65, 0}}, {2.0f, {0, 30, 0}}, {2.4f, {0, 0, 0}}})
        .Rot(P::kSpine, {{0, {0, 0, 0}}, {0.5f, {0, -15, 0}}, {1.4f, {0, 15, 0}}, {2.4f, {0, 0, 0}}});
    return c;
}

ClipPtr PupilWave() {
    Clip c("Wave", 1.8f, false);
    // Arm and forearm swing in opposite directions on the same keys, 0.2 s apart, between 0.5 s
    // and 1.3 s. The end event shares its time with the clip's length, so both have to change
    // together.
    c.Rot(P::kArmR, {{0, kArmRest},
                     {0.3f, {-120, 0, 45}},
                     {0.5f, {-120, 0, 60}},
                     {0.7f, {-120, 0, 35}},
                     {0.9f, {-120, 0, 60}},
                     {1.1f, {-120, 0, 35}},
                     {1.3f, {-120, 0, 60}},
                     {1.5f, {-120, 0, 45}},
                     {1.8f, kArmRest}})
        .Rot(P::kForearmR, {{0, kForearmRest},
                            {0.3f, {-60, 0, 0}},
                            {0.5f, {-60, 0, -25}},
                            {0.7f, {-60, 0, 15}},
                            {0.9f, {-60, 0, -25}},
                            {1.1f, {-60, 0, 15}},
                            {1.3f, {-60, 0, -25}},
                            {1.5f, {-60, 0, 0}},
                            {1.8f, kForearmRest}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.3f, {-5, 0, -10}}, {1.5f, {-5, 0, -10}}, {1.8f, {0, 0, 0}}})
        .Event(1.8f, "OnWaveComplete");
    return c;
}

ClipPtr PupilThrow() {
    using CharacterClips::kThrowReleaseTime;
    using CharacterClips::kThrowSpawnTime;
    // The object appears at 0.12 s, rides in the hand through the wind-up at 0.35 s and leaves at
    // 0.5 s. The release constant places both the pose keys and the event, so they move together,
    // but it has to stay between 0.35 and 0.75 to keep the keys in order. At release the arm is
    // pitched -125 degrees, which puts the elbow about 0.57 of the upper arm's length above the
    // shoulder.
    Clip c("Throw", 1.1f, false);
    // The release is high, above the shoulder, so the object clears the desks and chairs ahead.
    c.Rot(P::kSpine, {{0, {0, 0, 0}},
                      {0.35f, {-8, 25, 0}},
                      {kThrowReleaseTime, {4, -15, 0}},
                      {0.75f, {8, -8, 0}},
                      {1.1f, {0, 0, 0}}})
        .Rot(P::kArmR, {{0, kArmRest},
                        {0.35f, {-170, 0, 25}},
                        {kThrowReleaseTime, {-125, 0, 5}},
                        {0.75f, {-70, 0, 5}},
                        {1.1f, kArmRest}})
        .Rot(P::kForearmR, {{0, kForearmRest},
                            {0.35f, {-75, 0, 0}},
                            {kThrowReleaseTime, {-15, 0, 0}},
                            {0.75f, {-20, 0, 0}},
                            {1.1f, kForearmRest}})
        .Rot(P::kHead,
             {{0, {0, 0, 0}}, {0.35f, {-10, -10, 0}}, {kThrowReleaseTime, {-5, 5, 0}}, {1.1f, {0, 0, 0}}})
        .Event(kThrowSpawnTime, "OnSpawnBall")
        .Event(kThrowReleaseTime, "OnThrowBall");
    return c;
}

// Hiding behind the desk, eyes over its edge.
void DuckPose(Clip& c, float t, const RigMeasures& m) {
    // The hips come from the rig's seat height, as position keys are absolute. The head is left
    // out because each caller keys it differently.
    c.Rot(P::kSpine, {{t, {38, 0, 0}}})
        .Rot(P::kArmR, {{t, {-70, 0, -10}}})
        .Rot(P::kForearmR, {{t, {-60, 0, 0}}})
        .Rot(P::kArmL, {{t, {-70, 0, 10}}})
        .Rot(P::kForearmL, {{t, {-60, 0, 0}}})
        .Pos(P::kHips, {{t, {0, m.seatHeight - 0.02f, -0.05f}}});
}

// Each track has a single key, so this is a still pose and the movement into it comes from the
// transition's blend. With no exit time, the pupil stays down until StandUp.
ClipPtr PupilDuck(const RigMeasures& m) {
    Clip c("Duck", 0.5f, false);
    DuckPose(c, 0.5f, m);
    c.Rot(P::kHead, {{0.5f, {-30, 0, 0}}});
    return c;
}

ClipPtr PupilDuckLook(const RigMeasures& m, const char* name, float yaw) {
    Clip c(name, 1.0f, false);
    DuckPose(c, 0, m);
    // Starts and ends with the head as Duck has it, so only the head moves during the look. A yaw
    // of -55 serves the left and 55 the right, each held from 0.3 s to 0.7 s.
    c.Rot(P::kHead, {{0, {-30, 0, 0}}, {0.3f, {-30, yaw, 0}}, {0.7f, {-30, yaw, 0}}, {1.0f, {-30, 0, 0}}});
    return c;
}

ClipPtr PupilLaugh() {
    Clip c("Laugh", 1.6f, false);
    // Four shakes, 0.3 s apart: the spine goes back to -12 at 0.15, 0.45, 0.75 and 1.05 s. Head
    // and arms hold still over them until 1.3 s, the arms drawn in towards the belly.
    c.Rot(P::kSpine, {{0, {0, 0, 0}},
                      {0.15f, {-12, 0, 0}},
                      {0.3f, {-4, 0, 0}},
                      {0.45f, {-12, 0, 0}},
                      {0.6f, {-4, 0, 0}},
                      {0.75f, {-12, 0, 0}},
                      {0.9f, {-4, 0, 0}},
                      {1.05f, {-12, 0, 0}},
                      {1.3f, {-5, 0, 0}},
                      {1.6f, {0, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.2f, {-20, 0, 0}}, {1.3f, {-18, 0, 0}}, {1.6f, {0, 0, 0}}})
        .Rot(P::kArmR, {{0, kArmRest}, {0.25f, {-40, 0, -20}}, {1.3f, {-40, 0, -20}}, {1.6f, kArmRest}})
        .Rot(P::kForearmR,
             {{0, kForearmRest}, {0.25f, {-90, 0, 0}}, {1.3f, {-90, 0, 0}}, {1.6f, kForearmRest}})
        .Rot(P::kArmL, {{0, kArmRest}, {0.25f, {-40, 0, 20}}, {1.3f, {-40, 0, 20}}, {1.6f, kArmRest}})
        .Rot(P::kForearmL,
             {{0, kForearmRest}, {0.25f, {-90, 0, 0}}, {1.3f, {-90, 0, 0}}, {1.6f, kForearmRest}});
    return c;
}

}  // namespace

ControllerPtr CharacterClips::TeacherController(const RigMeasures& m, bool tail) {
    auto c = std::make_shared<AnimatorController>(tail ? "MonkeyTeacher" : "Teacher");
    // The bools stand for lasting conditions and several can be set at once; the order of the
    // transitions decides between them. The triggers below are single requests.
    c->AddBool("Walk").AddBool("Teach").AddBool("Panic").AddBool(kWatching).AddBool(kStriding);
    c->AddInt("AttackIndex").AddTrigger("Attack").AddTrigger("SitDown").AddTrigger("StandUp");
    c->AddTrigger("Scold").AddTrigger("Vomit");

    c->AddState("Idle", TeacherIdle(tail));
    c->AddState("Teach", TeacherTeach(tail));
    c->AddState("Watch", TeacherWatch(tail));
    c->AddState("Walk", TeacherWalk(m, tail));
    c->AddState("Panic", TeacherPanic(m, tail));
    c->AddState("Scold", TeacherScold());
    c->AddState("Attack", TeacherAttack());
    c->AddState("Attack2", TeacherAttack2());
    c->AddState("Vomit", TeacherVomit(m));
    c->AddState("Sit", TeacherSit(m));
    c->AddState("GetUp", TeacherGetUp(m));

    // One-shots interrupt whatever she is doing, except a slap: its end event alone ends her attack
    // (the punishment, the walk back, the player's view), so nothing may leave a slap before its
    // end. A one-shot asked for during a slap waits for it, which any-state transitions cannot do.
    for (const char* from :
         {"Idle", "Teach", "Watch", "Walk", "Panic", "Scold", "Vomit", "Sit", "GetUp"}) {
        // A view, so that the tests below compare the text; comparing the char pointers would only
        // compare addresses.
        const std::string_view s = from;
        // The trigger alone starts nothing: AttackIndex has to be 0 or 1 when it is read, and no
        // other value has a transition.
        c->AddTransition(from, "Attack").If("Attack").Equals("AttackIndex", 0).Duration(0.1f);
        c->AddTransition(from, "Attack2").If("Attack").Equals("AttackIndex", 1).Duration(0.1f);
        // A one-shot gets no transition to itself, so asking for it again cannot restart the clip
        // halfway through.
        if (s != "Vomit") c->AddTransition(from, "Vomit").If("Vomit").Duration(0.2f);
        if (s != "Sit") c->AddTransition(from, "Sit").If("SitDown").Duration(0.2f);
        if (s != "Scold") c->AddTransition(from, "Scold").If("Scold").Duration(0.15f);
    }
    // Sit is missing from this list on purpose: its end is the held crouch, which she leaves
    // through GetUp or for another one-shot.
    for (const char* s : {"Attack", "Attack2", "Scold", "Vomit"}) AtEnd(*c, s, "Idle");
    // Up from the crouch on her feet, not by a blend through the floor. A chase can end a sit
    // without the stand-up: setting off gets her up too (a walk she was on when the class sat
    // waits for the stand-up, since her agent stands still until then).
    for (const char* up : {"StandUp", kStriding, "Panic"}) When(*c, "Sit", "GetUp", up, 0.1f);
    // Idle then picks up whatever is still set. If a chase got her up, she goes Sit, GetUp, Idle
    // and on to Walk or Panic, without the trigger StandUp.
    AtEnd(*c, "GetUp", "Idle", 0.15f);

    // The looping states hang off Idle, most urgent first.
    When(*c, "Idle", "Panic", "Panic", 0.15f);
    When(*c, "Idle", "Walk", "Walk");
    When(*c, "Idle", "Watch", kWatching, 0.25f);
    When(*c, "Idle", "Teach", "Teach", 0.3f);
    When(*c, "Walk", "Panic", "Panic", 0.15f);
    Unless(*c, "Walk", "Idle", "Walk");
    When(*c, "Teach", "Panic", "Panic", 0.15f);
    When(*c, "Teach", "Walk", "Walk");
    // There is no direct link from Teach to Watch. With both Teach and Watching set she passes
    // through Idle, where Watch comes before Teach; once Watching clears, Watch returns to Idle
    // and from there to Teach. Swapping those two in Idle's list would send her straight back to
    // the board.
    When(*c, "Teach", "Idle", kWatching, 0.25f);
    Unless(*c, "Teach", "Idle", "Teach");
    When(*c, "Watch", "Panic", "Panic", 0.15f);
    When(*c, "Watch", "Walk", "Walk");
    Unless(*c, "Watch", "Idle", kWatching, 0.25f);
    // Panic ends only through Idle, even if Walk is set, so Idle chooses what comes next.
    Unless(*c, "Panic", "Idle", "Panic");
    return c;
}

ControllerPtr CharacterClips::PupilController(const RigMeasures& m) {
    auto c = std::make_shared<AnimatorController>("Pupil");
    for (const char* t :
         {"Read", "HandUp", "LookArround", "Wave", "Throw", "SitDown", "StandUp", "Left", "Right", kLaugh})
        c->AddTrigger(t);
    c->AddState("Idle", PupilIdle());
    c->AddState("Read", PupilRead());
    c->AddState("HandUp", PupilHandUp());
    c->AddState("LookArround", PupilLookAround());
    c->AddState("Laugh", PupilLaugh());
    c->AddState("Wave", PupilWave());
    c->AddState("Throw", PupilThrow());
    c->AddState("Duck", PupilDuck(m));
    c->AddState("DuckLeft", PupilDuckLook(m, "DuckLeft", -55));
    c->AddState("DuckRight", PupilDuckLook(m, "DuckRight", 55));

    // A throw or a greeting breaks off an idle gesture, never the wave itself: the wave's end
    // event is what turns the pupil back to the board.
    for (const char* from : {"Idle", "Read", "HandUp", "LookArround", "Laugh"}) {
        // Throw is not among the source states either, so once started it runs to its end and the
        // release event follows the spawn. A pupil cannot be sent to duck in the middle of it.
        When(*c, from, "Throw", "Throw", 0.12f);
        When(*c, from, "Wave", "Wave");
        When(*c, from, "Duck", "SitDown", 0.2f);
    }
    for (const char* gesture : {"Read", "HandUp", "LookArround", "Laugh", "Wave", "Throw"})
        AtEnd(*c, gesture, "Idle");
    // Idle gestures start from Idle alone, so one never cuts off another; they follow each other
    // by way of Idle.
    When(*c, "Idle", "Read", "Read", 0.3f);
    When(*c, "Idle", "HandUp", "HandUp", 0.25f);
    When(*c, "Idle", "LookArround", "LookArround", 0.3f);
    When(*c, "Idle", "Laugh", kLaugh, 0.15f);
    // All three ducked states can stand up, so a pupil need not finish a look first. They have no
    // way to a throw or a wave: the pupil has to be up again before either.
    for (const char* ducked : {"Duck", "DuckLeft", "DuckRight"}) When(*c, ducked, "Idle", "StandUp", 0.35f);
    When(*c, "Duck", "DuckLeft", "Left");
    When(*c, "Duck", "DuckRight", "Right");
    AtEnd(*c, "DuckLeft", "Duck", 0.15f);
    AtEnd(*c, "DuckRight", "Duck", 0.15f);
    return c;
}

ControllerPtr CharacterClips::PlayerArmController() {
    auto c = std::make_shared<AnimatorController>("PlayerArm");
    c->AddTrigger("Throw");
    Clip hold("Hold", 2.0f, true);
    // The arm has a rig of its own with a joint named "Arm", so the body's joint paths are not
    // used here.
    hold.Rot("Arm", {{0, {0, 0, 0}}, {1.0f, {-2, 0, 1}}, {2.0f, {0, 0, 0}}});
    Clip flick("Throw", 0.4f, false);
    flick.Rot("Arm", {{0, {0, 0, 0}}, {0.08f, {-28, 0, 6}}, {0.2f, {22, 0, -4}}, {0.4f, {0, 0, 0}}});
    c->AddState("Hold", hold);
    c->AddState("Throw", flick);
    // From any state and into itself: a second throw within the 0.4 s flick starts it over instead
    // of waiting, with a blend short enough to keep quick throws crisp.
    c->AddAnyStateTransition("Throw").If("Throw").Duration(0.05f).ToSelf();
    AtEnd(*c, "Throw", "Hold", 0.1f);
    return c;
}
