#pragma once
// Keeps a classmate's hand point turned towards the teacher's chest, so a paper clip or an
// electric gun fired from it (along its forward axis) flies at her, whatever the throw clip does
// with the wrist.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AimAtTeacher : public Component {
public:
    static constexpr float kChestHeight = 1.2f;
    Ref<Transform> teacher;

    void LateUpdate() override;
};
