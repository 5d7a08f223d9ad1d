#pragma once
// The player's hands: finds the loose object or special spot the camera is aimed at within reach,
// outlines it and offers the grab button, carries the object at a point in front of the camera,
// and throws it (or fires or uses a special object) when the player throws.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/RaycastHit.h"
#include "shell/ObjectType.h"

class Ball;
class BF1Player;
class DropObject;

class BF1HoldObject : public Component {
public:
    bool Busy = false;
    Ref<Transform> CarryPosition;
    Ref<GameObject> CurrentItem;
    Ref<DropObject> CurrentDropObject;
    Ref<GameObject> _closeItem;
    Ref<BF1Player> player;
    Ref<GameObject> grabButton;
    Ref<GameObject> grabAdIcon;
    Ref<GameObject> throwButton;
    RaycastHit hit;
    Ref<Ball> currentSpecialItem;

    float reach = 0.2f;              // the aim ray's length; the scene's
    float specialItemScale = 0.02f;  // a carried special object's size under the carry point
    float throwSpeed = 3;            // a carried special object's throw velocity along GetDirection()

    void Awake() override;

    void UpdateHold();
    void CarryItem();
    void CarryItem(GameObject& item);
    void CarryObject(GameObject& item) { CarryItem(item); }
    void CarrySpecialItem(ObjectType type);
    void DropItem(bool forceCenterScreen);
    void DeactiveButton();
    Vector3 GetDirection() const;
    virtual Vector3 GetStraighDirection() const;

private:
    void UpdateGrab();
    void ClearCandidate();
    void DropSpecialItem();
    void DropRoomObject(bool forceCenterScreen);
    void SetCanControl(bool on);
};
