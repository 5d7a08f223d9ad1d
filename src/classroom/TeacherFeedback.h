#pragma once
// What the player sees and feels of the teacher's hits and of her slap, on top of what she does:
// a short warm flash over her whole model, the "+N" of anger the hit gave rising from where it
// struck (through the HUD's FloatingPoints), and a jolt of the punished player's view when her
// slap lands. Called by Boss; changes none of her rules.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/render/MeshRenderer.h"

class CameraShake;
class FloatingPoints;

class TeacherFeedback : public Component {
public:
    static constexpr float kFlashTime = 0.2f;
    // How far the flash lifts her colours at its peak (1 + this, the red a little more).
    static constexpr float kFlashGain = 0.9f;

    Ref<Transform> model;                // her model: every mesh under it flashes
    Ref<FloatingPoints> floatingPoints;  // the HUD's "+N"; may be absent
    Ref<CameraShake> punishShake;        // on the player's camera; may be absent

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // A hit that counted: `points` of anger at `world`, by the player's pupil or a classmate.
    void OnHit(int points, const Vector3& world, bool byPlayer);
    // Her slap lands on the caught pupil.
    void OnSlap(bool onPlayer);

    bool flashing() const { return flashLeft_ > 0; }
    // The flash's strength now, 0 to 1.
    float flashLevel() const { return flashLeft_ > 0 ? flashLeft_ / kFlashTime : 0.f; }

private:
    void Collect();
    void Paint(float level);

    struct Painted {
        Ref<MeshRenderer> renderer;
        Color base;
    };
    std::vector<Painted> painted_;
    std::vector<MeshRenderer*> found_;
    float flashLeft_ = 0;
    bool collected_ = false;
};
