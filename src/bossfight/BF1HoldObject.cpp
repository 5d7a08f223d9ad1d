/*
 * Takes an object from the aim ray to the hand and on to the throw, with Busy dividing the search
 * from the carrying. While Busy is false, UpdateHold() casts the ray, keeps the target in
 * _closeItem and tells the player through interactingObject or interactingSpecialObject which kind
 * it is. CarryItem() and CarrySpecialItem() set Busy and fill CurrentDropObject or
 * currentSpecialItem. DropItem() clears Busy and chooses its branch by currentSpecialItem alone,
 * so that handle must be null while a room object is held.
 */
#include "bossfight/BF1HoldObject.h"

#include "bossfight/BF1Player.h"
#include "bossfight/DropObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/Ball.h"
#include "player/ObjectPools.h"
#include "player/OutlineA.h"
#include "player/Projection.h"
#include "player/SpecialItem.h"
#include "shell/GameLayers.h"

namespace {
// A vector no longer than 1e-5 gives zero instead of a division by almost nothing, so callers can
// receive a zero direction.
Vector3 NormalizedOrZero(const Vector3& v) {
    const float len = glm::length(v);
    return len <= 1e-5f ? Vector3(0) : v / len;
}
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
void SetOutline(GameObject* go, bool on) {
    if (!go) return;
    if (DropObject* d = go->GetComponent<DropObject>()) {
        d->SetOutline(on);
    } else if (OutlineA* o = go->GetComponent<OutlineA>()) {
        if (on)
            o->Register();
        else
            o->Unregister();
    }
}
}  // namespace

void BF1HoldObject::Awake() {
    if (!player) player = GetComponent<BF1Player>();
}

void BF1HoldObject::SetCanControl(bool on) {
    if (BF1Player* p = player.get()) p->CanControl(on);
}

Vector3 BF1HoldObject::GetDirection() const {
    Transform* cam = Camera::mainTransform();
    const Vector3 forward = cam ? cam->forward() : vec::forward;
    // The lift is added before normalising, so a level view throws about 27 degrees upwards: (0,
    // 0.5, 1) becomes roughly (0, 0.45, 0.89).
    return NormalizedOrZero(forward + 0.5f * vec::up);
}

// Gives the line of a shot, without the lift of a throw: the forward of the special object's
// muzzle, or of the object itself when it has no spawnBulletPos.
Vector3 BF1HoldObject::GetStraighDirection() const {
    const Ball* special = currentSpecialItem.get();
    if (!special) return GetDirection();
    const Transform* muzzle = special->spawnBulletPos ? special->spawnBulletPos.get() : &special->transform();
    return muzzle->forward();
}

void BF1HoldObject::UpdateHold() {
    if (!Busy) UpdateGrab();
}

void BF1HoldObject::ClearCandidate() {
    _closeItem = nullptr;
    if (BF1Player* p = player.get()) p->interactingObject = nullptr;
    SetActive(grabButton, false);
}

void BF1HoldObject::UpdateGrab() {
    Transform* cam = Camera::mainTransform();
    if (!cam) return;
    BF1Player* p = player.get();
    const bool struck =
        Physics::Raycast(cam->position(), cam->forward(), hit, reach, 1 << GameLayers::InteractableObject,
                         QueryTriggerInteraction::Collide);
    GameObject* g = struck && hit.transform() ? &hit.transform()->gameObject() : nullptr;
    if (!g) {
        SetOutline(_closeItem.get(), false);
        ClearCandidate();
        return;
    }
    if (g == _closeItem.get()) return;
    if (GameObject* old = _closeItem.get()) SetOutline(old, false);
    if (SpecialItem* special = g->GetComponent<SpecialItem>()) {
        if (p) {
            p->interactingSpecialObject = special;
            p->interactingObject = nullptr;
        }
        _closeItem = g;
        SetActive(grabButton, true);
        SetActive(grabAdIcon, true);
        return;
    }
    if (p) p->interactingSpecialObject = nullptr;
    DropObject* object = g->GetComponent<DropObject>();
    if (!object || object->InUse) return;
    // DropRoomObject() sets usedByPlayer on an object thrown after the respawn budget ran out, and
    // the player is not offered such an object.
    if (!object->usedByPlayer) {
        _closeItem = g;
        if (p) p->interactingObject = object;
        SetActive(grabButton, true);
        SetActive(grabAdIcon, false);
        object->SetOutline(true);
        return;
    }
    ClearCandidate();
}

void BF1HoldObject::CarryItem() {
    if (Busy) return;
    GameObject* item = _closeItem.get();
    if (!item || !item->GetComponent<DropObject>()) return;
    Busy = true;
    CarryItem(*item);
}

void BF1HoldObject::CarryItem(GameObject& item) {
    DropObject* object = item.GetComponent<DropObject>();
    Transform* carry = CarryPosition.get();
    if (!object || !carry) return;
    SetActive(throwButton, true);
    // Grabbing does nothing while carrying, and the aim search that hides the grab button only
    // runs while the hands are free: without this it would stay over the throw button.
    SetActive(grabButton, false);
    SetCanControl(false);
    object->Catch();
    object->ResetPosition(*carry, false);
    object->SetOutline(true);
    CurrentItem = &item;
    CurrentDropObject = object;
    SetCanControl(true);
    item.transform().SetParent(carry, true);
    item.transform().localScale(Vector3(1));
}

void BF1HoldObject::CarrySpecialItem(ObjectType type) {
    if (Busy) return;
    Ball* ball = ObjectPools::Instance().GetObject(type);
    // Nothing has changed yet when the pool gives no ball, so the hands stay free for another
    // grab.
    if (!ball) return;
    Busy = true;
    currentSpecialItem = ball;
    Transform& t = ball->transform();
    if (Transform* carry = CarryPosition.get()) t.SetParent(carry, false);
    // Local scale, position and rotation are measured from the parent, so they are set after
    // SetParent(); the ball then sits exactly on the carry point.
    t.localScale(Vector3(specialItemScale));
    t.localPosition(Vector3(0));
    t.localRotation(quat::identity);
    ball->isHitted = false;
    SetActive(throwButton, true);
    SetActive(grabButton, false);
    SetActive(grabAdIcon, false);
    // The player's ad callback has just switched the preview on for whatever special object was
    // earned; this leaves it on only for types that have a trajectory.
    if (BF1Player* p = player.get())
        if (Projection* preview = p->_projection.get())
            preview->SetActiveTrajectory(Ball::HaveTrajectory(type));
}

void BF1HoldObject::DropItem(bool forceCenterScreen) {
    if (!Busy) return;
    Busy = false;
    if (currentSpecialItem)
        DropSpecialItem();
    else
        DropRoomObject(forceCenterScreen);
}

void BF1HoldObject::DropSpecialItem() {
    Ball* ball = currentSpecialItem.get();
    switch (ball->type) {
        // These are fired rather than thrown: the action goes out along the muzzle and the object
        // itself returns to the pool at once.
        case ObjectType::PaperClip:
        case ObjectType::ElectricGun:
            ball->DoAction(GetStraighDirection(), false);
            ball->ReturnToPool();
            break;
        case ObjectType::FireBox:
            ball->DoSpecialAction();  // stays at the carry point, its flame reaching out
            break;
        default:
            // A diaper has nobody to use it on here (it is meant for the classroom teacher), so in
            // the fight it is thrown like the rest.
            ball->transform().SetParent(nullptr, true);
            ball->Throw(GetDirection() * throwSpeed, false);
            break;
    }
    // Cleared only after the switch, because GetStraighDirection() reads this handle to find the
    // muzzle and would otherwise fall back to the lifted camera direction. Left set, it would send
    // the next room object down the special branch.
    currentSpecialItem = nullptr;
    SetCanControl(true);
    SetActive(throwButton, false);
}

void BF1HoldObject::DropRoomObject(bool forceCenterScreen) {
    GameObject* item = CurrentItem.get();
    DropObject* object = CurrentDropObject.get();
    // If either handle has gone null there is nothing to throw. Busy is already false, so clearing
    // both and hiding the throw button leaves the player able to grab again.
    if (!item || !object) {
        CurrentItem = nullptr;
        CurrentDropObject = nullptr;
        SetCanControl(true);
        SetActive(throwButton, false);
        return;
    }
    // Taken off the carry point before the throw, or the object would keep moving with the hand.
    item->transform().SetParent(nullptr, true);
    Vector3 d = GetDirection();
    // With forceCenterScreen the lifted camera direction stands; otherwise the throw is aimed at
    // whatever lies under the pointer.
    if (!forceCenterScreen) {
        Vector3 aim(0);
        if (Camera* cam = Camera::main()) {
            const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
            RaycastHit pointed;
            const bool struck = Physics::Raycast(ray.origin, ray.direction, pointed, 100.f);
            // A ray that hits nothing, or hits the carried object itself, aims 100 units out
            // instead; the object's own surface would put the target right at the hand.
            aim = struck && pointed.transform() && &pointed.transform()->gameObject() != item
                      ? pointed.point()
                      : ray.origin + ray.direction * 100.f;
        }
        // Normalised before the lift is added as well as after, so the lift weighs the same
        // however far away the aim point is.
        d = NormalizedOrZero(aim - item->transform().position());
        d = NormalizedOrZero(d + 0.5f * vec::up);
    }
    // The budget is shared by all room objects. Starting from 15, each throw here spends one and
    // calls Respawn(); at zero the object is marked as used instead.
    if (DropObject::numberInPool <= 0) {
        object->usedByPlayer = true;
    } else {
        --DropObject::numberInPool;
        object->Respawn();
    }
    object->Drop(d);
    object->SetOutline(false);
    CurrentItem = nullptr;
    CurrentDropObject = nullptr;
    SetCanControl(true);
    SetActive(throwButton, false);
}

void BF1HoldObject::DeactiveButton() {
    SetActive(grabButton, false);
    SetActive(throwButton, false);
}
