#pragma once
// The pupil the user plays: takes an item into the hand, previews its path, throws, fires or uses
// it at the teacher, and watches what the camera points at: the look ring runs down over 3 s on a
// special item (with the ad icon shown), which then offers its item for a rewarded ad, and on a
// classmate, who then greets the player.
#include <optional>

#include "classroom/Student.h"
#include "platform/core/Prefab.h"
#include "platform/physics/RaycastHit.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "shell/ActionItemData.h"

class ActionItem;
class PlayerCam;
class SpecialItem;
class Projection;

class Player : public Student {
public:
    static constexpr float kSpecialLookDistance = 0.4f;
    static constexpr float kStudentLookDistance = 1.0f;
    static constexpr float kLookSeconds = 3.0f;

    Ref<Projection> _projection;
    PrefabPtr ballProjectionPrefab;  // thrown by the preview for every arc-thrown kind
    Ref<PlayerCam> playerCam;
    RaycastHit hit;                       // latest look ray
    Ref<Image> interactFillImage;         // the ring that empties while the player keeps looking
    Ref<GameObject> interactFillAdsIcon;  // shown with the ring on a special item
    bool isHittingSpecial = false;
    bool isHittingStudent = false;
    // The item panel's row whose item is in the hand; a throw spends one of its uses.
    Ref<ActionItem> currentActionItem;
    // The record of the item in the hand; empty while the hand is. The hand starts empty: the
    // item panel fills it.
    std::optional<ActionItemData> currentItemData;

    void Update() override;

    // Puts a row's item into the hand, returning what was there to its pool.
    void Equip(ActionItem& item);
    // An item without a row (developer keys): nothing is spent when it is used.
    void Equip(const ActionItemData& item);
    void SpawnItem() override;
    void ThrowBall() override;
    Vector3 GetBallForce() override;
    void Hit() override {}

    void UpdateTrajectory();
    void CheckSpecialItem();
    void CheckStudent();

private:
    void OnSpecialLookDone();

    Ref<Student> lookedStudent_;
    Ref<SpecialItem> lookedSpecial_;
    Tween specialFill_;
    Tween studentFill_;
};
