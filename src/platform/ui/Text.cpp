#include "platform/ui/Text.h"

#include <algorithm>

float Text::preferredWidth() const {
    return MeasureTextWidth(text_, std::max(0.0f, fontSize), bold);
}

void Text::Emit(RenderFrame& frame, const UiDrawContext& ctx) const {
    if (text_.empty() || !(fontSize > 0)) return;
    const RenderColor c = DrawColor(ctx.alpha);
    if (c.w <= 0.0f) return;
    UiDraw& d = frame.AddText(ctx.rect, text_, fontSize * ctx.pixelScale, c, alignment, bold);
    d.valign = verticalAlignment;
    d.wrap = wrap;
    if (outlineWidth > 0 && outlineColor.a > 0) {
        d.outlineWidth = outlineWidth * ctx.pixelScale;
        d.outlineColor = ToRenderColor(outlineColor, c.w);
    }
    if ((shadowOffset.x != 0 || shadowOffset.y != 0) && shadowColor.a > 0) {
        d.shadowOffset = shadowOffset * ctx.pixelScale;
        d.shadowColor = ToRenderColor(shadowColor, c.w);
    }
}
