#pragma once
// A flat picture in the room that always faces the camera: target markers, speech icons. Without
// a texture it is a soft round dot. Its size is in world units, scaled by the object's scale.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/ComponentList.h"
#include "platform/render/Texture.h"

class SpriteRenderer : public Component {
public:
    Vector2 size{1, 1};
    Color color = Color::white();
    TexturePtr texture;
    float rotation = 0;  // degrees, counter-clockwise on screen

    // What the render system keeps of an enabled sprite between frames: the size of its world
    // scale, which is gathered up the parents, as of a transform version.
    struct Kept {
        const Transform* transform = nullptr;  // the sprite's own
        uint64_t scaledAt = UINT64_MAX;        // Transform::worldVersion() of `scale`
        Vector2 scale{1.0f};                   // |lossyScale| across and up
    };
    using List = ComponentList<SpriteRenderer, Kept>;

    static const List& all() { return list(); }

    ~SpriteRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    static List& list();
    int slot_ = -1;
};
