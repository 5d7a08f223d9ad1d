#pragma once
// Building blocks of the game's screens, laid out on the 1920x1080 reference canvas (a 16:9
// phone; the canvas scales it to 4:3 and 21:9 screens): boxes at an anchor, rounded panels,
// labels, buttons, sliders and the root canvases.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRender.h"

class Button;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;

namespace UiKit {
// Anchors (and pivots) by name.
inline constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kCenter{0.5f, 0.5f},
    kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0};

RectTransform& Box(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size);
Image& Panel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
             const Color& c, float radius = 0);
Image& Stretched(Transform& parent, const std::string& name, const Color& c);
Text& Label(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
            std::string_view text, float fontSize, const Color& c, TextAlign align = TextAlign::Center,
            bool bold = true);
// A label with a soft dark copy under it, for titles over busy backgrounds.
Text& ShadowedLabel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                    std::string_view text, float fontSize, const Color& c);
void Show(Image& image, TexturePtr texture);
// The texture on the image, kept current across renderer changes; the image takes no touches.
void Picture(Image& image, TexturePtr texture);
Button& MakeButton(Image& image);
// A rounded button with a centred caption.
Button& TextButton(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                   std::string_view caption, const Color& c, float fontSize = 52);
// A horizontal 0..1 slider: track, fill and a round handle.
Slider& MakeSlider(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                   const Color& fill);
GameObject& MakeCanvas(Scene& scene, const char* name, int order);
// A full-screen popup root under `canvas`, inactive: a dim layer and a rounded `main` card.
struct PopupFrame {
    GameObject* root = nullptr;
    Image* main = nullptr;
};
PopupFrame MakePopupFrame(Transform& canvas, const std::string& name, Vector2 size, const Color& dim,
                          const Color& card);
}  // namespace UiKit
