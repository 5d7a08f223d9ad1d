/*
 * Creates the pieces that screens are put together from, each as a new object under the given
 * parent. Box does the placing, Panel and Label add an image or a text to it, and the buttons,
 * sliders and popup frames are composed from those. The returned references point to components in
 * the scene tree, so callers adjust them further but do not own them.
 */
#include "content/UiKit.h"

#include "content/HudWidgets.h"
#include "content/Palette.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace UiKit {

RectTransform& Box(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    // The pivot is the anchor itself, so pos is measured between the same points of box and
    // parent: with kTop and {0, -24} the box's top edge lies 24 below the parent's, whatever its
    // size.
    rt.pivot(anchor);
    rt.Place(anchor, pos, size);
    return rt;
}

Image& Panel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
             const Color& c, float radius) {
    Image& img = Box(parent, name, anchor, pos, size).gameObject().AddComponent<Image>();
    img.color(c);
    img.cornerRadius = radius;
    return img;
}

Image& Stretched(Transform& parent, const std::string& name, const Color& c) {
    GameObject& go = GameObject::Create(name, &parent);
    go.AddComponent<RectTransform>().Stretch();
    Image& img = go.AddComponent<Image>();
    img.color(c);
    return img;
}

Text& Label(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
            std::string_view text, float fontSize, const Color& c, TextAlign align, bool bold) {
    Text& t = Box(parent, name, anchor, pos, size).gameObject().AddComponent<Text>();
    t.text(text);
    t.fontSize = fontSize;
    t.color(c);
    t.alignment = align;
    t.bold = bold;
    return t;
}

Text& ShadowedLabel(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                    std::string_view text, float fontSize, const Color& c) {
    // The shadow is made first so that it ends up under the label, 4 to the right and 5 down. It
    // is a separate Text that is not returned: changing the text of the returned label later
    // leaves the shadow with the old words.
    Label(parent, name + "Shadow", anchor, pos + Vector2(4, -5), size, text, fontSize, Palette::kShadow);
    return Label(parent, name, anchor, pos, size, text, fontSize, c);
}

void Show(Image& image, TexturePtr texture) {
    // Adds a new ImageTexture on each call and does not apply it here, so it suits an image that
    // has none yet; Picture reuses the existing one and applies at once.
    image.gameObject().AddComponent<ImageTexture>().texture = std::move(texture);
}

void Picture(Image& image, TexturePtr texture) {
    image.raycastTarget = false;
    ImageTexture* shown = image.gameObject().GetComponent<ImageTexture>();
    if (!shown) shown = &image.gameObject().AddComponent<ImageTexture>();
    shown->texture = std::move(texture);
    shown->Apply();
}

Button& MakeButton(Image& image) {
    Button& b = image.gameObject().AddComponent<Button>();
    b.targetGraphic = &image;
    return b;
}

Button& TextButton(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                   std::string_view caption, const Color& c, float fontSize) {
    // The corners follow the height: a button 110 high gets a radius of 39.6.
    Image& img = Panel(parent, name, anchor, pos, size, c, size.y * 0.36f);
    Label(img.transform(), "Text", kCenter, {0, 0}, size, caption, fontSize, Palette::kTextLight);
    return MakeButton(img);
}

Slider& MakeSlider(Transform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                   const Color& fill) {
    // A radius of half the height makes the track's ends round. The handle scales with it too: a
    // track 40 high gets a handle of 76 with a dot of 38.
    Image& track = Panel(parent, name, anchor, pos, size, Color(0.8f, 0.76f, 0.7f), size.y * 0.5f);
    GameObject& area = GameObject::Create("FillArea", &track.transform());
    area.AddComponent<RectTransform>().Stretch();
    GameObject& fillGo = GameObject::Create("Fill", &area.transform());
    RectTransform& fillRect = fillGo.AddComponent<RectTransform>();
    fillRect.Stretch();
    Image& fillImg = fillGo.AddComponent<Image>();
    fillImg.color(fill);
    fillImg.cornerRadius = size.y * 0.5f;
    // The fill and the handle let touches through to the track, which carries the Slider, so a
    // drag that begins on the handle still reaches it.
    fillImg.raycastTarget = false;
    GameObject& handleArea = GameObject::Create("HandleArea", &track.transform());
    handleArea.AddComponent<RectTransform>().Stretch();
    const float d = size.y * 1.9f;
    Image& handle =
        Panel(handleArea.transform(), "Handle", kCenter, {0, 0}, {d, d}, Color(1, 1, 1), d * 0.5f);
    handle.raycastTarget = false;
    Panel(handle.transform(), "Dot", kCenter, {0, 0}, {d * 0.5f, d * 0.5f}, fill, d * 0.25f).raycastTarget =
        false;
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.targetGraphic = &track;
    slider.fillRect = &fillRect;
    slider.handleRect = handle.rectTransform();
    return slider;
}

GameObject& MakeCanvas(Scene& scene, const char* name, int order) {
    GameObject& go = scene.CreateGameObject(name);
    go.AddComponent<RectTransform>();
    go.AddComponent<Canvas>().sortingOrder = order;
    return go;
}

PopupFrame MakePopupFrame(Transform& canvas, const std::string& name, Vector2 size, const Color& dim,
                          const Color& card) {
    GameObject& root = GameObject::Create(name, &canvas);
    root.AddComponent<RectTransform>().Stretch();
    Stretched(root.transform(), "Dim", dim);
    Image& main = Panel(root.transform(), "Main", kCenter, {0, 0}, size, card, 56);
    // Returned inactive, so the caller can fill the card before anything is seen and must activate
    // root to show it. The card is a child of root and goes away with it.
    root.SetActive(false);
    return {&root, &main};
}

}  // namespace UiKit
