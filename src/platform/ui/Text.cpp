#include "platform/ui/Text.h"

#include <algorithm>

// Out of line: inlined into builders that pass short literals, GCC 12 at -O3 raises a false
// -Wrestrict inside std::string's copy.
void Text::text(std::string_view t) { text_.assign(t.data(), t.size()); }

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
