#pragma once
// Advances every enabled animator of a scene in the frame's Animate step (after the routines).
// Animators register themselves while enabled; an animation event may enable, disable or create
// animators while the list is being walked.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Scene.h"

class Animator;

class AnimatorSystem : public SceneSystem {
public:
    explicit AnimatorSystem(Scene& scene);
    ~AnimatorSystem() override;

    void Animate(float dt) override;

    void Register(Animator& a);
    void Unregister(Animator& a);
    size_t count() const { return animators_.size() - holes_; }

private:
    void Compact();

    Scene* scene_;
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    bool walking_ = false;
    // The frame this system last stepped its animators. A system made mid-frame counts as having
    // run: made for an object just kept across a load, it lives in the scene that steps first.
    uint64_t animatedFrame_;
};
