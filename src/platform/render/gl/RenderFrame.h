#pragma once
// What to draw this frame, as plain data. The scene components (cameras, mesh renderers,
// particles, outlines, UI) fill one RenderFrame per frame and hand it to a Renderer.
// Clear() keeps every container's capacity, so refilling the same frame each tick allocates
// nothing once the game has warmed up.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gl/RenderTypes.h"

struct CameraDesc {
    // Either a pose and lens (the usual case) ...
    glm::vec3 position{0.0f, 1.0f, -10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity looks along +z
    float fovYDegrees = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    // ... or explicit matrices (left-handed view, GL clip space), used when set.
    bool useMatrices = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // Area of the drawable the camera draws into, normalised 0..1 from the bottom-left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

struct LightDesc {
    // Direction the light travels (from the sun towards the scene).
    glm::vec3 direction{0.3f, -1.0f, 0.4f};
    RenderColor color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    RenderColor ambient{0.42f, 0.45f, 0.52f, 1.0f};
    bool shadows = true;
    float shadowStrength = 0.75f;  // 1 = shadowed areas get ambient light only
    float shadowDistance = 25.0f;  // shadows are drawn up to this far from the camera
};

struct MeshDraw {
    MeshId mesh;
    glm::mat4 model{1.0f};
    RenderColor color{1.0f};  // multiplied with the vertex colours; alpha < 1 draws blended
    bool castShadows = true;
    bool receiveShadows = true;
    bool unlit = false;  // flat colour, no light (glows, screen markers)
};

// An outline around a mesh (the item under the cursor, a character that can be hit). It is
// drawn over everything, so it shows through whatever stands in front.
struct OutlineDraw {
    MeshId mesh;
    glm::mat4 model{1.0f};
    RenderColor color{1.0f, 0.85f, 0.1f, 1.0f};
    float widthPx = 3.0f;
};

// A quad in the world that always faces the camera.
struct SpriteDraw {
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};  // world units
    RenderColor color{1.0f};
    TextureId texture;  // none: a soft round dot
    float rotationRadians = 0.0f;
};

// One particle; all of a frame's particles go out in a single batched draw as round dots.
struct ParticleDraw {
    glm::vec3 position{0.0f};
    float size = 0.1f;  // world units
    RenderColor color{1.0f};
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right. Vertical: Bottom/Top. Radial360: where the sweep starts.
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };
enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

// One UI element, drawn in list order (later on top). Kind picks which fields matter.
struct UiDraw {
    enum class Kind : uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    Rect rect;  // pixels, (0,0) bottom-left
    RenderColor color{1.0f};
    // Quad:
    bool gradient = false;  // vertical gradient from color (top) to colorBottom
    RenderColor colorBottom{1.0f};
    TextureId texture;
    float rotationDegrees = 0.0f;  // counter-clockwise about the rect's centre
    float cornerRadius = 0.0f;     // pixels; rounded panels and buttons
    float softness = 1.0f;         // edge feather in pixels (large for drop shadows)
    FillMethod fill = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Text:
    uint32_t textOffset = 0, textLength = 0;  // into RenderFrame::uiText
    float fontSize = 24.0f;                   // pixels per em
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Middle;
    bool bold = false;
    bool wrap = false;  // break lines at spaces to fit rect.w
    // Under the glyphs, for text whose colour is lost on its background: a rim outlineWidth
    // pixels wide all round, and a copy of the whole (rim included) moved by shadowOffset pixels,
    // y up. Each is off at width or offset 0, or at alpha 0.
    RenderColor outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;
    RenderColor shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{0.0f};
};

struct RenderFrame {
    CameraDesc camera;
    RenderColor clearColor{0.55f, 0.7f, 0.85f, 1.0f};
    LightDesc light;

    std::vector<MeshDraw> meshes;
    std::vector<OutlineDraw> outlines;
    std::vector<SpriteDraw> sprites;
    std::vector<ParticleDraw> particles;
    std::vector<UiDraw> ui;
    std::string uiText;  // characters of every text element, back to back

    // Empties the draw lists, keeping capacity and the camera/light settings.
    void Clear();

    UiDraw& AddQuad(const Rect& rect, const RenderColor& color);
    UiDraw& AddText(const Rect& rect, std::string_view text, float fontSize, const RenderColor& color,
                    TextAlign align = TextAlign::Left, bool bold = false);
    std::string_view TextOf(const UiDraw& d) const;
};
