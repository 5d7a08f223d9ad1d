#pragma once
// Building blocks for the item panel and the tutorial screens, in canvas units of the 1920x1080
// layout: a box at an anchor (its pivot at the same point), a rounded panel, a label, a button on
// an image, a picture.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRender.h"

class Button;
class Image;
class RectTransform;
class Text;

namespace PanelKit {
inline constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

RectTransform& Box(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size);
Image& Panel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
             const Color& c, float radius = 0);
Text& Label(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
            std::string_view text, float fontSize, const Color& c, TextAlign align = TextAlign::Center,
            bool bold = true);
Button& MakeButton(Image& image);
// The texture on the image, kept current across renderer changes; the image takes no touches.
void Picture(Image& image, TexturePtr texture);
}  // namespace PanelKit
