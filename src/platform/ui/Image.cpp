/*
 * Turns an image's settings into one quad per draw, adding gradient and fill data only when they
 * are switched on.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"


void Image::fillAmount(float v) {
    // Comparisons with NaN are false, so the clamp below would let it through.
    if (std::isnan(v)) {
        Log::Warning("Image '" + gameObject().name() + "': fill amount is not a number; using 0");
        v = 0;
    }
    fillAmount_ = std::clamp(v, 0.0f, 1.0f);
}

void Image::Emit(RenderFrame& frame, const UiDrawContext& ctx) const {
    const RenderColor c = DrawColor(ctx.alpha);
    // A gradient whose top is clear still draws if its bottom colour has alpha.
    if (c.w <= 0.0f && !(gradient && colorBottom.a > 0.0f)) return;
    UiDraw& d = frame.AddQuad(ctx.rect, c);
    d.rotationDegrees = ctx.angle;
    d.texture = sprite;
    d.cornerRadius = std::max(0.0f, cornerRadius) * ctx.pixelScale;
    if (gradient) {
        d.gradient = true;
        d.colorBottom = ToRenderColor(MultiplyColor(colorBottom, tint_), ctx.alpha);
    }
    if (type == Type::Filled) {
        d.fill = fillMethod;
        d.fillOrigin = fillOrigin;
        d.fillAmount = fillAmount_;
        d.fillClockwise = fillClockwise;
    }
}

