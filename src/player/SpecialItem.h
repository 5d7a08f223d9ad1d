#pragma once
// A classroom object of one item kind that the player can look at (on the layer
// "InteractableObject", where the player's look ray finds it).
#include "platform/core/Component.h"
#include "shell/ObjectType.h"

class ActionItem;
class OutlineA;

class SpecialItem : public Component {
public:
    ObjectType type = ObjectType::PaperBall;
    Ref<ActionItem> actionItem;  // the item panel's row of the same kind, linked when the panel is built

    // The OutlineA on this object, looked up on first use and kept; null when there is none.
    OutlineA* outline();

private:
    Ref<OutlineA> _outline;
    bool lookedUp_ = false;
};
