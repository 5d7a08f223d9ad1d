#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

AnimatorSystem::AnimatorSystem(Scene& scene) : scene_(&scene), animatedFrame_(Time::frameCount()) {}

AnimatorSystem::~AnimatorSystem() {
    for (Animator* a : animators_) {
        if (!a) continue;
        a->system_ = nullptr;
        // Still here while its scene goes: its object was moved to a scene that stays (kept across
        // a load) before this system noticed. It carries on there.
        Scene& now = a->gameObject().scene();
        if (&now != scene_) now.GetSystem<AnimatorSystem>().Register(*a);
    }
}

void AnimatorSystem::Register(Animator& a) {
    if (a.system_ == this) return;
    if (a.system_) a.system_->Unregister(a);
    a.system_ = this;
    a.systemIndex_ = animators_.size();
    animators_.push_back(&a);
}

void AnimatorSystem::Unregister(Animator& a) {
    if (a.system_ != this) return;
    animators_[a.systemIndex_] = nullptr;
    ++holes_;
    a.system_ = nullptr;
    if (!walking_) Compact();
}

void AnimatorSystem::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemIndex_ = w;
        animators_[w++] = a;
    }
    animators_.resize(w);
    holes_ = 0;
}

void AnimatorSystem::Animate(float dt) {
    walking_ = true;
    // Animators added by an event this frame start next frame.
    const size_t n = animators_.size();
    animatedFrame_ = Time::frameCount();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        if (Scene& now = a->gameObject().scene(); &now != scene_) {
            // Its object moved to another scene (kept across a load): it belongs to that scene's
            // system from now on, which steps it this frame unless it has already run.
            AnimatorSystem& there = now.GetSystem<AnimatorSystem>();
            there.Register(*a);
            if (there.animatedFrame_ != animatedFrame_) continue;
        }
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : dt);
    }
    walking_ = false;
    Compact();
}
