#pragma once
// Fades and switches off a whole panel at once: alpha multiplies every graphic below, and a
// non-interactable or non-blocking group makes its controls ignore touches (a panel fading out
// must not take taps meant for what is under it).
#include "platform/core/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // start afresh instead of inheriting the groups above
};
