/*
 * Turns input into movement, grabs and throws, and takes the player through knock-out and revival.
 * Update() does nothing without control; with it, the ground test, the movement, the hands' search
 * and the preview run in that order, so the preview starts from this frame's position. Grab() and
 * Throw() leave the object itself to BF1HoldObject. At zero hearts OutOfHeart() takes control away
 * and plays the wipe, whose end starts the countdown and hides the player, and Revive() gives back
 * hearts, control and the place among the survivors.
 */
#include "bossfight/BF1Player.h"

#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1HoldObject.h"
#include "bossfight/BF1UI.h"
#include "bossfight/StudentStateUI.h"
#include "classroom/BossAnimation.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenTransition.h"
#include "platform/ui/Joystick.h"
#include "player/Ball.h"
#include "player/Projection.h"
#include "player/SpecialItem.h"
#include "shell/AdService.h"
#include "shell/GameLayers.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {
constexpr const char* kJoystickName = "movement";

void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
void SetJumpButton(bool on) {
    if (BF1UI* hud = BF1GameManager::Instance().ui()) SetActive(hud->jumpButton, on);
}
}  // namespace

// Looked up on first use and kept, so a scene that leaves _rgBody unset still works; the result is
// null when the player has no Rigidbody.
Rigidbody* BF1Player::body() {
    if (!_rgBody) _rgBody = GetComponent<Rigidbody>();
    return _rgBody.get();
}

void BF1Player::Awake() {
    // GroundTest() clears and refills this list on each run, so the room reserved here is reused.
    ground_.reserve(16);
}

void BF1Player::Start() {
    BF1Student::Start();
    if (ScreenTransition* t = transition.get())
        transitionListener_ = t->onTransitionEnd.Add(*this, [self = Ref<BF1Player>(this)] {
            if (BF1Player* p = self.get()) p->OnKnockOutTransitionEnd();
        });
}

void BF1Player::OnDestroy() {
    // The transition may outlive the player, so the listener is taken off with the id that Add()
    // returned.
    if (ScreenTransition* t = transition.get()) t->onTransitionEnd.Remove(transitionListener_);
}

void BF1Player::CanControl(bool value) {
    if (Joystick* j = joystick.get()) {
        j->gameObject().SetActive(value);
        // The input is released by name as well, so a stick held at the moment control ends does
        // not go on steering when control returns.
        if (!value) Joystick::Release(kJoystickName);
    }
    _CanControl = value;
    // Free or carrying, the player takes as long as it likes.
    if (value) stay.Unlimited(FighterKind(), id, "Free");
}

void BF1Player::Update() {
    if (!_CanControl) return;
    GroundTest();
    Movement();
    if (BF1HoldObject* hold = holdObject.get()) hold->UpdateHold();
    PreviewUpdate();
}

void BF1Player::GroundTest() {
    if (!groundCheck) return;
    ground_.clear();
    // Loose objects count as ground too, so the player can jump while standing on one.
    const int mask = (1 << GameLayers::Ground) | (1 << GameLayers::InteractableObject);
    Physics::OverlapBox(groundCheck->position(), Vector3(kGroundHalfExtent), quat::identity, ground_, mask);
    isGrounded = !ground_.empty();
}

void BF1Player::Movement() {
    float h = Input::GetAxis("Horizontal");
    float v = Input::GetAxis("Vertical");
    // The on-screen stick is read only when the other axes are both near zero, so the two inputs
    // never add up.
    if (glm::length(Vector3(h, 0, v)) < 1e-5f) {
        h = Joystick::GetAxis(kJoystickName, "Horizontal");
        v = Joystick::GetAxis(kJoystickName, "Vertical");
    }
    const bool still = glm::length(Vector3(h, 0, v)) < 1e-5f;
    // isRunning remembers the last state, so Panic() is called on a change between standing and
    // walking and not on every frame.
    if (still && isRunning) {
        isRunning = false;
        if (BossAnimation* a = anim.get()) a->Panic(false);
    } else if (!still && !isRunning) {
        isRunning = true;
        if (BossAnimation* a = anim.get()) a->Panic(true);
    }
    if (still) return;
    Transform* cam = Camera::mainTransform();
    const Vector3 d = cam ? cam->TransformDirection(Vector3(h, 0, v)) : Vector3(h, 0, v);
    // Only the flat part of the camera's direction moves the player, so looking up or down
    // shortens the step instead of lifting it: at 60 degrees of pitch, walking forward covers half
    // the distance.
    transform().position(transform().position() + Vector3(d.x, 0, d.z) * Time::deltaTime() * speed);
}

void BF1Player::PreviewUpdate() {
    BF1HoldObject* hold = holdObject.get();
    Projection* preview = _projection.get();
    if (!hold || !preview || !hold->Busy) return;
    Ball* special = hold->currentSpecialItem.get();
    if (special && special->type == ObjectType::ElectricGun) {
        // The same choice of muzzle as in GetStraighDirection(), so the line starts at the point
        // whose forward it follows.
        const Transform* muzzle =
            special->spawnBulletPos ? special->spawnBulletPos.get() : &special->transform();
        preview->SimulateBulletTrajectory(muzzle->position(), hold->GetStraighDirection());
        return;
    }
    if (!ballProjectionPrefab || !hold->CarryPosition) return;
    // This is the player's own throwSpeed, while a special ball is thrown with the one in
    // BF1HoldObject. Both default to 3 and have to be changed together, or the arc shown is not
    // the one the ball flies.
    preview->SimulateTrajectory(ballProjectionPrefab, hold->CarryPosition->position(),
                                hold->GetDirection() * throwSpeed);
}

void BF1Player::Jump() {
    if (isJumping || !isGrounded) return;
    if (Rigidbody* rb = body()) rb->AddForce(vec::up * jumpForce, ForceMode::Impulse);
}

void BF1Player::Grab() {
    BF1HoldObject* hold = holdObject.get();
    if (!_CanControl || !hold || hold->Busy) return;
    if (SpecialItem* special = interactingSpecialObject.get()) {
        // The kind is kept here rather than in the callback, which then holds only the handle.
        pendingSpecialType_ = special->type;
        // The answer comes later, when the player may be gone, so the handle is checked first;
        // without the reward nothing is carried. CarrySpecialItem() tests Busy again for the same
        // reason.
        IAdService::ins().ShowRewarded([self = Ref<BF1Player>(this)](bool rewarded) {
            BF1Player* p = self.get();
            if (!rewarded || !p) return;
            if (Projection* preview = p->_projection.get()) preview->SetActiveTrajectory(true);
            if (BF1HoldObject* h = p->holdObject.get()) h->CarrySpecialItem(p->pendingSpecialType_);
        });
        return;
    }
    if (interactingObject) {
        if (Projection* preview = _projection.get()) preview->SetActiveTrajectory(true);
        hold->CarryItem();
    }
}

void BF1Player::Throw() {
    BF1HoldObject* hold = holdObject.get();
    if (!_CanControl || !hold || !hold->Busy) return;
    PlayAudio(StringConst::SOUND_THROW);
    // True keeps the throw on the camera direction that PreviewUpdate() has been drawing.
    hold->DropItem(true);
    if (Projection* preview = _projection.get()) preview->SetActiveTrajectory(false);
}

void BF1Player::Hit() {
    SoundManager::Instance().PlayLightHaptic(HapticPreset::MediumImpact);
    BF1Student::Hit();
    if (BF1UI* hud = BF1GameManager::Instance().ui()) hud->PlayHitEffect();
}

void BF1Player::OutOfHeart() {
    SetJumpButton(false);
    CanControl(false);
    if (BF1HoldObject* hold = holdObject.get()) hold->DeactiveButton();
    BF1GameManager::Instance().RemoveFromSurviveList(this);
    ScreenTransition* wipe = transition.get();
    // The limit covers the wipe and the countdown after it, since the countdown starts only when
    // the wipe ends: a wipe of 1 second adds 1 to kCountdownTime, and no wipe adds nothing.
    stay.Enter(FighterKind(), id, "KnockedOut", (wipe ? wipe->totalTime() : 0.f) + StudentStateUI::kCountdownTime);
    if (ScreenTransition* t = transition.get()) {
        t->gameObject().SetActive(true);
        t->Play();
    } else {
        // Without a wipe there is no end event to wait for, so its step runs at once, or the
        // countdown would not start.
        OnKnockOutTransitionEnd();
    }
}

void BF1Player::OnKnockOutTransitionEnd() {
    if (ScreenTransition* t = transition.get()) t->gameObject().SetActive(false);
    // A revive-all during the wipe (the defeat popup opens at the last knock-out) has already
    // brought the player back: no countdown and no spectator view for a fighter who is up.
    if (currentHP() > 0) return;
    // The panel calls the revival, because the player's own object is switched off just below and
    // its Update() cannot count the time.
    if (StudentStateUI* panel = stateUI())
        panel->SetActiveRevive([self = Ref<BF1Player>(this)] {
            if (BF1Player* p = self.get()) p->Revive();
        });
    SetActive(spectatorCam, true);
    gameObject().SetActive(false);
}

void BF1Player::Revive() {
    SetJumpButton(true);
    // Refilling the hearts is also what tells OnKnockOutTransitionEnd() that a revival came during
    // the wipe.
    currentHP(kHearts);
    SetActive(spectatorCam, false);
    gameObject().SetActive(true);
    PlayAudio("revive");
    // Besides the joystick, this replaces the KnockedOut limit with an unlimited stay.
    CanControl(true);
    // Knocked out while carrying, the player still holds the object: the throw button comes back
    // with it, or nothing could be grabbed or thrown again.
    if (BF1HoldObject* hold = holdObject.get(); hold && hold->Busy) SetActive(hold->throwButton, true);
    BF1GameManager::Instance().AddToSurviveList(this);
}
