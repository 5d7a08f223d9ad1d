#pragma once
// The pupil the user plays: takes an item into the hand, previews its path, throws, fires or uses
// it at the teacher, and watches what the camera points at: the look ring runs down over 3 s on a
// special item (with the ad icon shown) and on a classmate, who then greets the player.
#include <optional>

#include "classroom/Student.h"
#include "platform/core/Prefab.h"
#include "platform/physics/RaycastHit.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "shell/ActionItemData.h"

class PlayerCam;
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
    // The record of the item in the hand; empty once it has been used.
    std::optional<ActionItemData> currentActionItem;
    // What the hand holds when the chapter starts: a free paper ball (the catalogue's first paper
    // ball record when there is one).
    std::optional<ActionItemData> startItem = ActionItemData{.type = ObjectType::PaperBall};

    void Start() override;
    void Update() override;

    // Puts an item into the hand, returning what was there to its pool.
    void Equip(const ActionItemData& item);
    void SpawnItem() override;
    void ThrowBall() override;
    Vector3 GetBallForce() override;
    void Hit() override {}

    void UpdateTrajectory();
    void CheckSpecialItem();
    void CheckStudent();

private:
    Ref<Student> lookedStudent_;
    Tween specialFill_;
    Tween studentFill_;
};
