/*
 * Writes keyframed clips for a humanoid rig in code and wires them into three animator graphs. The
 * helpers fill a ClipBuilder with bone rotations in degrees and, where the body moves, hip
 * positions; the controllers declare parameters, then states, then the transitions that name both.
 * In the looping clips a track with several keys ends on its first value, so the loop closes
 * without a jump.
 */
#include "content/BossFightClips.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "content/ClipBuilder.h"

namespace {

namespace P = RigPaths;
using Clip = ClipBuilder;

// Here sway is the spine's turn at mid-loop: 3 for the walk-in, 6 for the boss, 4 for the
// fighters. The tail gets a track only on request.
ClipPtr Idle(bool tail, float sway) {
    Clip c("Idle", 2.0f, true);
    c.Rot(P::kSpine, {{0, {0, 0, 0}}, {1.0f, {3, sway, 0}}, {2.0f, {0, 0, 0}}})
        .Rot(P::kHead, {{0, {0, -8, 0}}, {1.0f, {2, 8, 0}}, {2.0f, {0, -8, 0}}})
        .Rot(P::kArmR, {{0, {0, 0, 8}}, {1.0f, {-6, 0, 12}}, {2.0f, {0, 0, 8}}})
        .Rot(P::kArmL, {{0, {0, 0, -8}}, {1.0f, {-6, 0, -12}}, {2.0f, {0, 0, -8}}});
    if (tail) c.Rot(P::kTail, {{0, {0, -15, 0}}, {1.0f, {0, 15, 0}}, {2.0f, {0, -15, 0}}});
    return c;
}

// The legs swing in opposite phase, and each arm moves against the leg on its own side. Half a
// period is one step: with 0.9 the keys fall at 0, 0.45 and 0.9. The hips rise by 0.03 twice per
// cycle, once in each step, and their keys include the hip height because they are full positions,
// not offsets.
ClipPtr Stride(const char* name, const RigMeasures& m, float period, float swing, bool tail, bool footsteps) {
    const float h = m.hipHeight;
    const float half = period * 0.5f;
    Clip c(name, period, true);
    c.Rot(P::kLegL, {{0, {-swing, 0, 0}}, {half, {swing, 0, 0}}, {period, {-swing, 0, 0}}})
        .Rot(P::kLegR, {{0, {swing, 0, 0}}, {half, {-swing, 0, 0}}, {period, {swing, 0, 0}}})
        .Rot(P::kShinL, {{0, {10, 0, 0}}, {half, {45, 0, 0}}, {period, {10, 0, 0}}})
        .Rot(P::kShinR, {{0, {45, 0, 0}}, {half, {10, 0, 0}}, {period, {45, 0, 0}}})
        .Rot(P::kArmL, {{0, {swing, 0, -8}}, {half, {-swing, 0, -8}}, {period, {swing, 0, -8}}})
        .Rot(P::kArmR, {{0, {-swing, 0, 8}}, {half, {swing, 0, 8}}, {period, {-swing, 0, 8}}})
        .Rot(P::kForearmL, {{0, {-40, 0, 0}}})
        .Rot(P::kForearmR, {{0, {-40, 0, 0}}})
        .Rot(P::kSpine, {{0, {6, 0, 0}}})
        .Pos(P::kHips, {{0, {0, h, 0}},
                        {half * 0.5f, {0, h + 0.03f, 0}},
                        {half, {0, h, 0}},
                        {half * 1.5f, {0, h + 0.03f, 0}},
                        {period, {0, h, 0}}});
    if (tail) c.Rot(P::kTail, {{0, {0, -25, 0}}, {half, {0, 25, 0}}, {period, {0, -25, 0}}});
    // One event per step: the 0.5 s run raises them at 0.01 and 0.25 s in every loop.
    if (footsteps) c.Event(0.01f, "PlayWalkAnim").Event(half, "PlayWalkAnim");
    return c;
}

// She stamps, throws her arms up and shudders; the swap of models comes at the end.
ClipPtr Transformation(bool tail) {
    // The inner keys sit at fixed times up to 1.2 s, so the shared constant has to stay above that
    // to keep the keys in order; only the final keys and the event move with it.
    const float t = BossFightClips::kTransformTime;
    Clip c("Transform", t, false);
    c.Rot(P::kArmR, {{0, {0, 0, 8}}, {0.4f, {-160, 0, 30}}, {0.8f, {-150, 0, 45}}, {t, {-170, 0, 30}}})
        .Rot(P::kArmL, {{0, {0, 0, -8}}, {0.4f, {-160, 0, -30}}, {0.8f, {-150, 0, -45}}, {t, {-170, 0, -30}}})
        .Rot(P::kSpine, {{0, {0, 0, 0}},
                         {0.4f, {-15, 0, 0}},
                         {0.6f, {-12, 0, 4}},
                         {0.8f, {-15, 0, -4}},
                         {1.0f, {-12, 0, 4}},
                         {1.2f, {-15, 0, -4}},
                         {t, {-18, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.4f, {-30, 0, 0}}, {t, {-35, 0, 0}}});
    if (tail) c.Rot(P::kTail, {{0, {-10, 0, 0}}, {t, {-70, 0, 0}}});
    // At 1.58 s of 1.6 the event lies inside the clip rather than on its very end.
    c.Event(t - 0.02f, "OnChangeBoss");
    return c;
}

// The club comes up over her right shoulder and down in front of her.
ClipPtr Smash() {
    Clip c("Smash", 1.1f, false);
    // The arm waits at -170 from 0.45 to 0.6 s, then drops 100 degrees in a quarter of a second.
    // The clip has no event, so it does not announce the moment of impact.
    c.Rot(P::kArmR, {{0, {0, 0, 8}},
                     {0.45f, {-170, 0, 10}},
                     {0.6f, {-170, 0, 10}},
                     {0.85f, {-70, 0, 5}},
                     {1.1f, {0, 0, 8}}})
        .Rot(P::kSpine, {{0, {0, 0, 0}}, {0.5f, {-12, 15, 0}}, {0.85f, {20, -5, 0}}, {1.1f, {0, 0, 0}}});
    return c;
}

// Both hands thrust forward: the rockets go.
ClipPtr Cast() {
    Clip c("Cast", 1.0f, false);
    // The first and last arm keys match the first keys of Idle, which keeps the blends in and out
    // small.
    c.Rot(P::kArmR, {{0, {0, 0, 8}}, {0.3f, {-95, 0, -10}}, {0.7f, {-95, 0, -10}}, {1.0f, {0, 0, 8}}})
        .Rot(P::kArmL, {{0, {0, 0, -8}}, {0.3f, {-95, 0, 10}}, {0.7f, {-95, 0, 10}}, {1.0f, {0, 0, -8}}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.3f, {-15, 0, 0}}, {1.0f, {0, 0, 0}}});
    return c;
}

// The recoil peaks at 0.12 s and takes the other 0.38 s to fade, so it reads as a jolt.
ClipPtr Hurt() {
    Clip c("Hit", 0.5f, false);
    c.Rot(P::kSpine, {{0, {0, 0, 0}}, {0.12f, {-18, 0, 6}}, {0.5f, {0, 0, 0}}})
        .Rot(P::kHead, {{0, {0, 0, 0}}, {0.12f, {-25, 10, 0}}, {0.5f, {0, 0, 0}}});
    return c;
}

// The arms mirror each other through the sign of z and go out, in and out again (60, 40, 60),
// which gives the shake.
ClipPtr Angry() {
    Clip c("Angry", 0.9f, false);
    c.Rot(P::kArmR, {{0, {0, 0, 8}},
                     {0.25f, {-40, 0, 60}},
                     {0.45f, {-20, 0, 40}},
                     {0.65f, {-40, 0, 60}},
                     {0.9f, {0, 0, 8}}})
        .Rot(P::kArmL, {{0, {0, 0, -8}},
                        {0.25f, {-40, 0, -60}},
                        {0.45f, {-20, 0, -40}},
                        {0.65f, {-40, 0, -60}},
                        {0.9f, {0, 0, -8}}})
        .Rot(P::kSpine, {{0, {0, 0, 0}}, {0.3f, {10, 0, 0}}, {0.9f, {0, 0, 0}}});
    return c;
}

// She topples backwards and stays down.
ClipPtr Die(const RigMeasures& m) {
    Clip c("Die", 1.4f, false);
    // The hips sink to 45% and then 15% of their height while pitching back to -88 degrees, almost
    // flat. Heights scale with the rig; the shifts along z do not.
    c.Pos(P::kHips, {{0, {0, m.hipHeight, 0}},
                     {0.8f, {0, m.hipHeight * 0.45f, 0.2f}},
                     {1.4f, {0, 0.15f * m.hipHeight, 0.5f}}})
        .Rot(P::kHips, {{0, {0, 0, 0}}, {0.8f, {-40, 0, 0}}, {1.4f, {-88, 0, 0}}})
        .Rot(P::kArmR, {{0, {0, 0, 8}}, {1.4f, {-10, 0, 80}}})
        .Rot(P::kArmL, {{0, {0, 0, -8}}, {1.4f, {-10, 0, -80}}})
        .Rot(P::kLegL, {{0, {0, 0, 0}}, {1.4f, {-30, 0, 0}}})
        .Rot(P::kLegR, {{0, {0, 0, 0}}, {1.4f, {-10, 0, 0}}});
    return c;
}

}  // namespace

// The change can start from standing or walking alike, and nothing leads out of Transform.
// AgentWalkDriver sets the "Walk" bool by this name.
ControllerPtr BossFightClips::WalkInController(const RigMeasures& m, bool tail) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Walk").AddTrigger("ChangeBoss");
    c->AddState("Idle", Idle(tail, 3));
    c->AddState("Walk", Stride("Walk", m, 0.9f, 25, tail, false));
    c->AddState("Transform", Transformation(tail));
    c->AddTransition("Idle", "Walk").If("Walk").Duration(0.2f);
    c->AddTransition("Walk", "Idle").IfNot("Walk").Duration(0.2f);
    c->AddAnyStateTransition("Transform").If("ChangeBoss").Duration(0.15f);
    return c;
}

// Set AttackIndex before firing Attack: 0 leads to Smash, 1 to Cast, and any other value matches
// neither transition.
ControllerPtr BossFightClips::BossController(const RigMeasures& m, bool tail) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInt("AttackIndex");
    for (const char* t : {"BeAttacked", "Angry", "Attack", "Dead", "Idle"}) c->AddTrigger(t);
    c->AddState("Idle", Idle(tail, 6));
    c->AddState("Hit", Hurt());
    c->AddState("Angry", Angry());
    c->AddState("Smash", Smash());
    c->AddState("Cast", Cast());
    c->AddState("Die", Die(m));
    // Every state but the death answers every gesture; the death is final.
    for (const char* from : {"Idle", "Hit", "Angry", "Smash", "Cast"}) {
        // The targets Smash, Cast, Hit and Angry are also in the source list, so each gets a
        // transition to itself: a second blow during Hit can start the recoil again.
        c->AddTransition(from, "Die").If("Dead").Duration(0.1f);
        c->AddTransition(from, "Smash").If("Attack").Equals("AttackIndex", 0).Duration(0.1f);
        c->AddTransition(from, "Cast").If("Attack").Equals("AttackIndex", 1).Duration(0.1f);
        c->AddTransition(from, "Hit").If("BeAttacked").Duration(0.08f);
        c->AddTransition(from, "Angry").If("Angry").Duration(0.1f);
    }
    // Two ways back: the Idle trigger cuts a gesture short, and the exit time of 1 returns once
    // the clip has played through, without any call.
    for (const char* from : {"Hit", "Angry", "Smash", "Cast"}) {
        c->AddTransition(from, "Idle").If("Idle").Duration(0.2f);
        c->AddTransition(from, "Idle").ExitTime(1.f).Duration(0.25f);
    }
    return c;
}

// The run cycles in 0.5 s with a swing of 40, against 0.9 s and 25 for the teacher's walk, and it
// is the only stride built with footstep events.
ControllerPtr BossFightClips::FighterController(const RigMeasures& m) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Panic");
    c->AddState("Idle", Idle(false, 4));
    c->AddState("Run", Stride("Run", m, 0.5f, 40, false, true));
    c->AddTransition("Idle", "Run").If("Panic").Duration(0.15f);
    c->AddTransition("Run", "Idle").IfNot("Panic").Duration(0.2f);
    return c;
}
