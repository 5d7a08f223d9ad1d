// Cost of one frame of animation for a full classroom: 30 humanoids of 15 joints each, playing
// looping clips with footstep events, steadily and while cross-fading.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace {
// hips, spine, chest, neck, head, two arms of three joints and two legs of two.
const char* const kJoints[] = {"Hips",
                               "Hips/Spine",
                               "Hips/Spine/Chest",
                               "Hips/Spine/Chest/Neck",
                               "Hips/Spine/Chest/Neck/Head",
                               "Hips/Spine/Chest/ArmL",
                               "Hips/Spine/Chest/ArmL/ElbowL",
                               "Hips/Spine/Chest/ArmL/ElbowL/HandL",
                               "Hips/Spine/Chest/ArmR",
                               "Hips/Spine/Chest/ArmR/ElbowR",
                               "Hips/Spine/Chest/ArmR/ElbowR/HandR",
                               "Hips/LegL",
                               "Hips/LegL/KneeL",
                               "Hips/LegR",
                               "Hips/LegR/KneeR"};

// Builds a looping clip with a track for each joint. Odd-numbered joints use smooth interpolation
// and even ones linear, so both kinds of sampling are in the measured cost.
ClipPtr Cycle(const char* name, float duration, float swing) {
    auto c = std::make_shared<AnimationClip>(name, duration, true);
    int i = 0;
    for (const char* j : kJoints) {
        JointTrack& t = c->Track(j).Interp(i % 2 ? Interpolation::Smooth : Interpolation::Linear);
        // Amplitude steps through one, two and three times swing by joint index: with swing 25,
        // joint 1 gets 50 and its x angle runs -50, 50, -50, 50, -50 over the five keys.
        const float a = swing * static_cast<float>(1 + i % 3);
        for (int k = 0; k <= 4; ++k)
            t.Euler(duration * static_cast<float>(k) / 4, {k % 2 ? a : -a, 0, static_cast<float>(k) * 2});
        ++i;
    }
    // The first and last keys are equal, so the bob closes without a jump when the clip loops.
    c->Track("Hips")
        .Position(0, {0, 1, 0})
        .Position(duration / 2, {0, 1.04f, 0})
        .Position(duration, {0, 1, 0});
    // Two events per loop, under the same name that Footsteps registers; if the names differ,
    // steps stays at zero.
    c->Event(duration * 0.25f, "PlayWalkAnim").Event(duration * 0.75f, "PlayWalkAnim");
    return c;
}

class Footsteps : public Component {
public:
    Footsteps() {
        // The handler captures this, so it writes to the very component it was registered by.
        RegisterMessage("PlayWalkAnim", [this] { ++steps; });
    }
    long steps = 0;
};

// A fresh engine and scene for each benchmark run. The raw pointers are borrowed from the engine,
// so they are valid only while it lives.
struct Classroom {
    Classroom() {
        Log::SetConsole(false);
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Bench", [](Scene&) {});
        scene = engine->LoadSceneNow("Bench");
        // One controller and its two clips serve all 30 animators; the Walk flag is set on each
        // animator separately.
        auto c = std::make_shared<AnimatorController>("Pupil");
        c->AddBool("Walk");
        c->AddState("Idle", Cycle("Idle", 2.f, 3));
        c->AddState("Walk", Cycle("Walk", 0.8f, 25));
        c->AddTransition("Idle", "Walk").If("Walk").Duration(0.2f);
        c->AddTransition("Walk", "Idle").IfNot("Walk").Duration(0.2f);
        for (int p = 0; p < 30; ++p) {
            GameObject& root = GameObject::Create("Pupil" + std::to_string(p));
            for (const char* path : kJoints) {
                std::string s(path);
                const size_t slash = s.rfind('/');
                // Works because kJoints lists parents before children: for "Hips/Spine" the parent
                // "Hips" must already exist to be found, and the new object is named "Spine". A
                // path without a slash hangs directly from the pupil's root.
                Transform* parent = slash == std::string::npos ? &root.transform()
                                                               : root.transform().Find(s.substr(0, slash));
                GameObject::Create(s.substr(slash == std::string::npos ? 0 : slash + 1), parent);
            }
            feet.push_back(&root.AddComponent<Footsteps>());
            Animator& a = root.AddComponent<Animator>();
            a.controller(c);
            // Even-numbered pupils walk and odd ones idle, 15 of each, so both clips are played.
            a.SetBool("Walk", p % 2 == 0);
            animators.push_back(&a);
        }
        system = &scene->GetSystem<AnimatorSystem>();
        for (int i = 0; i < 10; ++i) system->Animate(1.f / 60);  // bind and warm up
    }
    ~Classroom() { Log::SetConsole(true); }
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    AnimatorSystem* system = nullptr;
    std::vector<Animator*> animators;
    std::vector<Footsteps*> feet;

    // Proof the frames did the work: footstep events raised per animated second.
    double StepsPerSecond(int64_t frames) const {
        // Frames become seconds at 60 per second. Fifteen walkers at two steps per 0.8 s and
        // fifteen idlers at two per 2 s should settle near 52.5; no frames gives 0 instead of a
        // division by zero.
        long steps = 0;
        for (const Footsteps* f : feet) steps += f->steps;
        return frames > 0 ? static_cast<double>(steps) / (static_cast<double>(frames) / 60) : 0;
    }
};

void BM_Animate30Humanoids(benchmark::State& state) {
    Classroom room;
    // Calls the animation system directly, so the rest of the engine's frame stays out of the
    // timing.
    for (auto _ : state) room.system->Animate(1.f / 60);
    state.counters["animators"] = static_cast<double>(room.system->count());
    state.counters["steps/s"] = room.StepsPerSecond(state.iterations());
}
BENCHMARK(BM_Animate30Humanoids)->Unit(benchmark::kMicrosecond);

// Every animator is always cross-fading: two clips sampled and blended per joint.
void BM_Animate30HumanoidsFading(benchmark::State& state) {
    Classroom room;
    int frame = 0;
    for (auto _ : state) {
        // A fade lasts 0.2 s, or 12 frames, and the flag flips every tenth, before that time is
        // up. The flips are timed too.
        if (++frame % 10 == 0)
            for (Animator* a : room.animators) a->SetBool("Walk", !a->GetBool("Walk"));
        room.system->Animate(1.f / 60);
    }
    state.counters["steps/s"] = room.StepsPerSecond(state.iterations());
}
BENCHMARK(BM_Animate30HumanoidsFading)->Unit(benchmark::kMicrosecond);
}  // namespace

// Stays outside the unnamed namespace because it defines main.
BENCHMARK_MAIN();
