#pragma once
// The fighter's keyboard: space jumps, E grabs what the aim is on, F throws what is carried.
// While a popup's keys are up (the settings, the victory, the defeat) the fighter hears none.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BF1Player;
class FocusNavigator;

class FighterKeys : public Component {
public:
    Ref<BF1Player> player;
    Ref<FocusNavigator> hudNavigator;  // the fight HUD's own; any other on top has the keys
    void Update() override;
};
