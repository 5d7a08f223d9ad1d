#pragma once
// The sun of a scene: a directional light shining along its object's forward axis, with the
// scene's ambient light. The first enabled light lights the frame.
#include "platform/core/Component.h"
#include "platform/render/gl/RenderFrame.h"

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 1: shadowed areas get ambient light only
    float shadowDistance = 25.0f;  // from the camera, world units
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};

    // The first enabled light; null when the scene has none.
    static Light* main();
    LightDesc Describe() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};
