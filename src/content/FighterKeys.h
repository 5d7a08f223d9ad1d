#pragma once
// The fighter's keyboard: space jumps, E grabs what the aim is on, F throws what is carried.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BF1Player;

class FighterKeys : public Component {
public:
    Ref<BF1Player> player;
    void Update() override;
};
