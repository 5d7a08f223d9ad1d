#pragma once
// A text label. Font size is in own units, so text scales with the canvas like everything else.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

class Text : public Graphic {
public:
    // Labels take no touches unless asked: a counter over the view must not stop a look drag, and a
    // button's label lets the tap through to the button's image underneath.
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void text(std::string_view t);

    float fontSize = 36;
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool bold = false;
    bool wrap = false;  // break lines at spaces to fit the width
    // A rim round the letters and a drop shadow under them, for a colour that is lost on its
    // background; widths and offsets in own units, like fontSize. Each is off at 0. They fade
    // with the text.
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{0, 0};  // y up

    // Laid-out width of the text in own units, for fitting backgrounds to labels.
    float preferredWidth() const;

    void Emit(RenderFrame& frame, const UiDrawContext& ctx) const override;

private:
    std::string text_;
};
