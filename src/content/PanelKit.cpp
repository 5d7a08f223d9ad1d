/*
 * Creates user interface objects under a given parent, each helper adding one layer to the last.
 * Box makes the placed rectangle, Panel and Label put an image or a text on such a box, and
 * MakeButton and Picture extend an image that already exists. The returned references point at
 * components of objects in the scene, so callers can go on adjusting them.
 */
#include "content/PanelKit.h"

#include "content/HudWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

RectTransform& PanelKit::Box(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos,
                             Vector2 size) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    // With the pivot on the anchor, pos is the gap between matching points: kTopRight with pos
    // {-90, -20} leaves 90 units to the parent's right edge and 20 to its top.
    rt.pivot(anchor);
    rt.Place(anchor, pos, size);
    return rt;
}

Image& PanelKit::Panel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                       const Color& c, float radius) {
    Image& img = Box(parent, name, anchor, pos, size).gameObject().AddComponent<Image>();
    img.color(c);
    img.cornerRadius = radius;
    return img;
}

Text& PanelKit::Label(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                      std::string_view text, float fontSize, const Color& c, TextAlign align, bool bold) {
    Text& t = Box(parent, name, anchor, pos, size).gameObject().AddComponent<Text>();
    t.text(text);
    t.fontSize = fontSize;
    t.color(c);
    t.alignment = align;
    t.bold = bold;
    return t;
}

Button& PanelKit::MakeButton(Image& image) {
    Button& b = image.gameObject().AddComponent<Button>();
    b.targetGraphic = &image;
    return b;
}

void PanelKit::Picture(Image& image, TexturePtr texture) {
    image.raycastTarget = false;
    ImageTexture* shown = image.gameObject().GetComponent<ImageTexture>();
    // A second call on the same image reuses the component and swaps its texture, rather than
    // stacking another one.
    if (!shown) shown = &image.gameObject().AddComponent<ImageTexture>();
    shown->texture = std::move(texture);
    shown->Apply();
}
