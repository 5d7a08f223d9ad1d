#pragma once
// Keeps an ad view shown only while it covers none of a screen's own elements; checked again each
// time the screen changes size (a screen shape may leave no room for it).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

class AdKeepClear : public Component {
public:
    Ref<GameObject> view;
    std::vector<Ref<RectTransform>> avoid;

    void LateUpdate() override;

private:
    glm::ivec2 checkedFor_{0, 0};
};
