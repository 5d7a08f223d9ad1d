#pragma once
// A small jointed model for animator tests: Model / Hips / ArmR, and a component that counts the
// animation events it receives.
#include <map>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "support/EngineTest.h"

class EventCounter : public Component {
public:
    explicit EventCounter(std::vector<std::string> names) {
        for (auto& n : names) RegisterMessage(n, [this, n] { order.push_back(n); });
    }
    int count(const std::string& n) const {
        int c = 0;
        for (auto& o : order) c += o == n;
        return c;
    }
    std::vector<std::string> order;
};

class AnimTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = &GameObject::Create("Model");
        hips = &GameObject::Create("Hips", &model->transform()).transform();
        arm = &GameObject::Create("ArmR", hips).transform();
    }
    Animator& AddAnimator(ControllerPtr c) {
        Animator& a = model->AddComponent<Animator>();
        a.controller(std::move(c));
        return a;
    }
    // The arm's rotation about z, in degrees (-180, 180].
    float ArmAngle() const {
        float z = quat::ToEuler(arm->localRotation()).z;
        return z > 180 ? z - 360 : z;
    }

    GameObject* model = nullptr;
    Transform* hips = nullptr;
    Transform* arm = nullptr;
};

// A clip that holds the arm at `degrees` about z (and the hips at height `y`) for `duration`.
inline ClipPtr HoldClip(std::string name, float degrees, float duration = 1.f, bool loop = false,
                        float y = 0) {
    auto c = std::make_shared<AnimationClip>(std::move(name), duration, loop);
    c->Track("Hips/ArmR").Euler(0, {0, 0, degrees});
    c->Track("Hips").Position(0, {0, y, 0});
    return c;
}
