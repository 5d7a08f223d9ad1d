#pragma once
// A flat picture in the room that always faces the camera: target markers, speech icons. Without
// a texture it is a soft round dot. Its size is in world units, scaled by the object's scale.
#include "platform/core/Component.h"
#include "platform/render/ComponentList.h"
#include "platform/render/Texture.h"

class SpriteRenderer : public Component {
public:
    Vector2 size{1, 1};
    Color color = Color::white();
    TexturePtr texture;
    float rotation = 0;  // degrees, counter-clockwise on screen

    static const ComponentList<SpriteRenderer>& all() { return list(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static ComponentList<SpriteRenderer>& list();
    int slot_ = -1;
};
