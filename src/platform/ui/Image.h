#pragma once
// A coloured or textured rectangle: panels, buttons, icons, bars. Filled images show a fraction of
// themselves (health bars, cool-down sweeps); rounded corners stand in for sliced sprites.
#include "platform/ui/Graphic.h"

class Image : public Graphic {
public:
    enum class Type : uint8_t { Simple, Sliced, Filled };

    TextureId sprite;  // none: plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: where the sweep starts.
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float cornerRadius = 0;  // own units
    bool gradient = false;   // vertical gradient from color (top) to colorBottom
    Color colorBottom = Color::white();

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a NaN empties the bar (with a log line) rather than drawing garbage.
    void fillAmount(float v);

    void Emit(RenderFrame& frame, const UiDrawContext& ctx) const override;

private:
    float fillAmount_ = 1.0f;
};


