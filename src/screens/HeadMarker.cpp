/*
 * Projects the anchor to the screen after the frame's updates, hides the art when that fails, and
 * otherwise places and pulses this object.
 */
#include "screens/HeadMarker.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"

void HeadMarker::LateUpdate() {
    Transform* a = anchor.get();
    const Camera* cam = Camera::main();
    // The negative depth makes a missing anchor or camera count as hidden.
    Vector3 screen{0, 0, -1};
    if (a && cam) screen = cam->WorldToScreenPoint(a->position());
    const bool visible = screen.z > 0.1f;
    if (Transform* t = art.get(); t && t->gameObject().activeSelf() != visible)
        t->gameObject().SetActive(visible);
    if (!visible) return;
    transform().position({screen.x, screen.y + screenOffset, 0});
    const float phase = static_cast<float>(std::fmod(Time::unscaledTime() * beatHz, 1.0));
    // Half a sine wave: scale 1 at phase 0, 1.12 at 0.5 by default, then back.
    const float beat = 1.f + beatSize * std::sin(3.14159265f * phase);
    transform().localScale({beat, beat, 1});
}
