#pragma once
// A classroom object that offers its item to a player who keeps looking at it (a rewarded
// advertisement unlocks and equips it).
#include "platform/core/Component.h"
#include "shell/ObjectType.h"

class OutlineA;

class SpecialItem : public Component {
public:
    ObjectType type = ObjectType::PaperBall;
    // actionItem (the item panel's row of the same kind) is linked here by the item panel.

    // The OutlineA on this object, looked up on first use and kept; null when there is none.
    OutlineA* outline();

private:
    Ref<OutlineA> _outline;
    bool lookedUp_ = false;
};
