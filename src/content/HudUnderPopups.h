#pragma once
// Puts the fight's HUD out of sight while one of the popups that end the fight (victory, defeat)
// is up: the boss's bar, the fighters' panels and the round buttons would otherwise show through
// the popup's dim as if they could still be used. It fades the groups rather than hiding their
// objects, whose active state belongs to the fight (the knock-out hides the joystick, the cut
// scene the whole root).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BasePanel;
class CanvasGroup;

class HudUnderPopups : public Component {
public:
    std::vector<Ref<BasePanel>> popups;
    std::vector<Ref<CanvasGroup>> groups;

    bool covered() const;
    void LateUpdate() override;
};
