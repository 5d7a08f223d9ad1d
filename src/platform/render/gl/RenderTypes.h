#pragma once
// Small value types shared by the frame description, the renderers and the UI.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// GPU mesh handle; 0 is "no mesh". Handles are never reused within a renderer's life.
struct MeshId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};

// GPU texture handle; 0 is "no texture" (plain colour, or a round dot for sprites).
struct TextureId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

// Axis-aligned rectangle. In UI space: pixels, (0,0) at the bottom-left of the drawable.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Colours are non-premultiplied RGBA in 0..1, written in display (sRGB-ish) space the way an
// artist picks them; the lit shader linearises them itself.
using RenderColor = glm::vec4;
