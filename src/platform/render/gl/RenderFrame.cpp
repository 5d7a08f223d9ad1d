/*
 * Builds and reads the UI part of a frame. Text elements hold an offset and length into the shared
 * uiText, not pointers, so they survive its growth; Clear empties both together to keep them
 * matched.
 */
#include "platform/render/gl/RenderFrame.h"

#include <algorithm>

void RenderFrame::Clear() {
    meshes.clear();
    outlines.clear();
    sprites.clear();
    particles.clear();
    ui.clear();
    uiText.clear();
}

// The reference lets the caller set further fields, but the next AddQuad or AddText may reallocate
// ui and leave it dangling.
UiDraw& RenderFrame::AddQuad(const Rect& rect, const RenderColor& color) {
    UiDraw& d = ui.emplace_back();
    d.kind = UiDraw::Kind::Quad;
    d.rect = rect;
    d.color = color;
    return d;
}

UiDraw& RenderFrame::AddText(const Rect& rect, std::string_view text, float fontSize, const RenderColor& color,
                             TextAlign align, bool bold) {
    UiDraw& d = ui.emplace_back();
    d.kind = UiDraw::Kind::Text;
    d.rect = rect;
    d.color = color;
    // Taken before the append: after "Score" the next text starts at 5.
    d.textOffset = static_cast<uint32_t>(uiText.size());
    d.textLength = static_cast<uint32_t>(text.size());
    uiText.append(text);
    d.fontSize = fontSize;
    d.align = align;
    d.bold = bold;
    return d;
}

std::string_view RenderFrame::TextOf(const UiDraw& d) const {
    // Ranges are cut to the text present: with 5 characters, offset 3 and length 10 give the last
    // 2.
    if (d.textOffset > uiText.size()) return {};
    const size_t len = std::min<size_t>(d.textLength, uiText.size() - d.textOffset);
    return std::string_view(uiText).substr(d.textOffset, len);
}
