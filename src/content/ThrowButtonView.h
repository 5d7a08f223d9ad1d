#pragma once
// The throw button shows what is in the hand: the item's picture on its face, and after a throw
// that item dimmed under a dark sweep that runs round as its cool-down passes. With nothing in
// the hand and nothing cooling down it shows its plain paper ball.
#include <array>

#include "content/HudWidgets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "shell/ObjectType.h"

class ActionItem;
class Player;

class ThrowButtonView : public Component {
public:
    Ref<Player> player;
    Ref<Image> icon;                // the item's picture
    Ref<ImageTexture> iconTexture;  // sets the picture's texture
    Ref<Image> sweep;               // radial fill over the face: the cool-down still to go
    Ref<GameObject> plainArt;       // the paper ball drawn on the face when the hand is empty
    std::array<TexturePtr, kObjectTypeCount> pictures;

    void LateUpdate() override;

    // What the face shows now (for tests): the kind pictured, or -1 for the plain art.
    int pictured() const { return pictured_; }
    float cooldownLeft() const {
        return sweep && sweep->gameObject().activeSelf() ? sweep->fillAmount() : 0.f;
    }

private:
    void Picture(int kind, float alpha);

    Ref<ActionItem> lastRow_;  // the row of what was last in the hand
    double coolStart_ = -1;    // game time its cool-down was first seen running
    int pictured_ = -2;
};
