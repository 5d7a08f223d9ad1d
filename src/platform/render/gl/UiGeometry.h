#pragma once
// CPU geometry for UI elements: plain, gradient, rounded, rotated and filled quads, and glyph
// quads. One vertex format serves all of them so a whole UI layer batches into few draws.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "platform/render/gl/RenderFrame.h"
#include "platform/render/gl/TextLayout.h"

enum class UiMode : uint8_t { Solid = 0, Texture = 1, Glyph = 2 };

struct UiVertex {
    glm::vec2 pos;     // pixels
    glm::vec2 uv;      // texture or glyph atlas
    uint8_t color[4];  // RGBA8
    glm::vec2 local;   // position relative to the unrotated rect centre, pixels
    glm::vec4 shape;   // half width, half height, corner radius, softness
    float mode;        // UiMode
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// Appends a quad (or the filled part of it). uvRect is (u0, v0, u1, v1) with v0 at the top.
// Fill amounts are clamped to 0..1; an empty fill appends nothing.
void AppendUiQuad(UiMesh& out, const UiDraw& quad, glm::vec4 uvRect = {0, 0, 1, 1},
                  UiMode mode = UiMode::Solid);

// Appends one glyph quad in pixels ((x0,y0) bottom-left) with atlas uvs (u0, v0 top, u1, v1).
void AppendUiGlyph(UiMesh& out, glm::vec4 rect, glm::vec4 uvRect, const RenderColor& color);

// Where the copies that make a text outline of `width` pixels go, round the glyphs: a ring at the
// full width with copies at most 2 pixels apart, so thin strokes leave no gaps in the rim, and
// for wide rims an inner ring, so small marks (dots, commas) get a solid rim too. Writes up to
// kMaxOutlineOffsets into out and returns how many; none for a width of 0 or less (or not a
// number).
constexpr int kMaxOutlineOffsets = 36;
constexpr float kMaxOutlineWidth = 8.0f;  // pixels; wider rims are drawn this wide
int TextOutlineOffsets(float width, std::span<glm::vec2, kMaxOutlineOffsets> out);

// Appends a laid-out text element: its shadow, then its outline, then the glyphs in the text's
// colour (UiDraw's text fields say which are drawn). uvs runs parallel to glyphs; a glyph whose
// uv rect is empty (not in the atlas) is skipped.
void AppendUiText(UiMesh& out, const UiDraw& text, std::span<const PlacedGlyph> glyphs,
                  std::span<const glm::vec4> uvs);
