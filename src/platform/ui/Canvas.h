#pragma once
// A screen-space canvas: the root of a UI tree, drawn over the 3D view. It scales its contents
// from a reference resolution (1920x1080 by default) to the screen, blending the width and height
// ratios half-and-half in log space, so a 1280x720 screen shows the same layout at 2/3 size and a
// wide phone gets a little more room on the sides. Higher sortingOrder draws on top.
//
// The canvas's object should sit at the scene root; its Transform is set to map canvas units to
// screen pixels. A canvas under another canvas acts as a plain group of the outer one.
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ProcessState.h"
#include "platform/ui/UiRender.h"

class RectTransform;

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    int sortingOrder = 0;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height

    float scaleFactor() const;  // screen pixels per canvas unit
    Vector2 size() const;       // canvas units
    bool isRootCanvas() const;

    // The drawable's size in pixels, shared by every canvas; the UI system keeps it current.
    static constexpr glm::ivec2 kStartScreenSize{1920, 1080};  // until a UI system tells
    static glm::ivec2 screenSize() { return S().screen; }
    static void SetScreenSize(glm::ivec2 pixels);
    static float ScaleFor(glm::ivec2 screen, Vector2 reference, float match);

    // Brings the canvas's own placement up to date with the screen (cheap when nothing changed).
    void Refresh() const;
    // From the canvas object's world space to screen pixels (identity for a root object).
    const Matrix4x4& worldToScreen() const { return worldToScreen_; }

    // Enabled canvases, root or not, in no particular order; and the root ones sorted for drawing
    // (ascending sortingOrder, ties in enabling order). `out` is refilled, keeping its capacity.
    static const std::vector<Canvas*>& enabledCanvases() { return S().enabled; }
    static void SortedRootCanvases(std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Shared by every canvas.
    struct Shared {
        glm::ivec2 screen{kStartScreenSize};
        std::vector<Canvas*> enabled;
    };
    static Shared& S() { return ProcessState::Part<Shared>(); }
    static std::vector<Canvas*>& registry() { return S().enabled; }
    void Unregister();
    mutable Matrix4x4 worldToScreen_{1.0f};
    mutable bool warnedParent_ = false;
    mutable bool warnedReference_ = false;
};
