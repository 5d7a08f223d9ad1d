#pragma once
// Base of everything the UI draws (images, texts). Its colour is what a designer picks; a tint
// set by the control that owns it (a pressed button, a toggle's check mark) and the alpha of the
// canvas groups above are multiplied in when drawing.
#include "platform/core/Component.h"
#include "platform/ui/UiRender.h"

class RectTransform;

// Where the UI system wants a graphic drawn this frame.
struct UiDrawContext {
    Rect rect;             // screen pixels, before rotation
    float angle = 0;       // degrees, counter-clockwise about the rect's centre
    float pixelScale = 1;  // screen pixels per own unit (radii, font sizes)
    float alpha = 1;       // product of the canvas groups above
};

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void color(const Color& c) { color_ = c; }
    // Touches stop at this graphic (and reach the control it belongs to) when true.
    bool raycastTarget = true;

    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The colour to draw with under a group alpha.
    RenderColor DrawColor(float alpha) const { return ToRenderColor(MultiplyColor(color_, tint_), alpha); }

    virtual void Emit(RenderFrame& frame, const UiDrawContext& ctx) const = 0;

protected:
    Color color_ = Color::white();
    Color tint_ = Color::white();

private:
    mutable Ref<RectTransform> rect_;
};
