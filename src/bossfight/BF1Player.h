#pragma once
// The player's fighter: walks under the joystick (or WASD, the arrows, a gamepad's left stick),
// jumps, aims with the camera at loose objects, grabs one with the grab button, sees its arc while
// carrying it and throws it at the boss. Knocked out at zero hearts: a wipe, then a spectator
// camera and the revive countdown.
#include "bossfight/BF1Student.h"
#include "platform/core/Prefab.h"
#include "shell/ObjectType.h"

class BF1HoldObject;
class DropObject;
class Joystick;
class Projection;
class Rigidbody;
class ScreenTransition;
class SpecialItem;

class BF1Player : public BF1Student {
public:
    static constexpr float kGroundHalfExtent = 0.05f;

    Ref<Rigidbody> _rgBody;
    Ref<DropObject> interactingObject;
    Ref<SpecialItem> interactingSpecialObject;
    Ref<BF1HoldObject> holdObject;
    float speed = 0.25f;
    Ref<GameObject> spectatorCam;
    Ref<Projection> _projection;
    PrefabPtr ballProjectionPrefab;
    Ref<ScreenTransition> transition;
    Ref<Transform> groundCheck;
    bool isRunning = false;
    bool isJumping = false;
    bool isGrounded = false;
    float jumpForce = 1;
    Ref<Joystick> joystick;  // registered under the name "movement"
    float throwSpeed = 3;    // the carried object's preview velocity along the throw direction

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool CanControl() const { return _CanControl; }
    void CanControl(bool value);

    void Jump();
    void Grab();
    void Throw();
    void Hit() override;
    void OutOfHeart() override;
    void Revive() override;

    Rigidbody* body();

protected:
    bool GrabsOnContact() const override { return false; }

private:
    void GroundTest();
    void Movement();
    void PreviewUpdate();
    void OnKnockOutTransitionEnd();

    bool _CanControl = false;
    ObjectType pendingSpecialType_ = ObjectType::PaperBall;  // of the special grab an ad is paying for
    int transitionListener_ = 0;
    std::vector<Collider*> ground_;
};
