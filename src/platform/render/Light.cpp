/*
 * Keeps the enabled lights in a static list, picks the first active one as the main light, and
 * copies a light's settings into the description used for rendering.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/RenderColors.h"

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

void Light::OnEnable() {
    if (registered_) return;
    Lights().push_back(this);
    registered_ = true;
}

void Light::OnDisable() {
    if (!registered_) return;
    auto& l = Lights();
    // Erasing keeps the others in enabling order, so main() does not switch lights when a later
    // one goes.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    registered_ = false;
}

Light* Light::main() {
    for (Light* l : Lights())
        if (l->isActiveAndEnabled() && !l->isDestroying()) return l;
    return nullptr;
}

LightDesc Light::Describe() const {
    LightDesc d;
    d.direction = transform().forward();
    d.color = ToRgba(color);
    d.intensity = intensity;
    d.ambient = ToRgba(ambient);
    d.shadows = shadows;
    d.shadowStrength = shadowStrength;
    d.shadowDistance = shadowDistance;
    return d;
}
