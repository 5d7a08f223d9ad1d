#pragma once
// A HUD sign that floats over a point of the room (the teacher's head) while it is shown, with a
// gentle beat so it reads as a warning rather than a label. Whoever decides when it shows just
// activates or deactivates its object; off screen or behind the camera it stays out of sight.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

class HeadMarker : public Component {
public:
    Ref<Transform> anchor;      // the point in the room
    Ref<Transform> art;         // what is drawn: a child, hidden off screen
    float screenOffset = 90.f;  // above the anchor, screen units
    float beatHz = 1.4f;        // beats a second; 0 for none
    float beatSize = 0.12f;

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};
