#pragma once
// Keys for trying the game out, on with --dev: 1 to 9 and 0 put the ten kinds of prank object
// (PaperBall ... Poison) in the player's hand for free; F1 adds 20 anger points, F2 shows the
// busted popup.
#include "platform/core/Component.h"

class Player;
class UIManager;

class DeveloperKeys : public Component {
public:
    static constexpr int kAngerStep = 20;
    Ref<Player> player;
    Ref<UIManager> ui;

    void Update() override;
    // The free item of a kind: the catalogue's record at no cost, or a bare one.
    static void EquipFree(Player& player, int kind);
};
