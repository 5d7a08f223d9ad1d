#pragma once
// Small components of the chapter HUD.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRender.h"

class Text;

class Image;
class RectTransform;
class UIManager;

// Shows a texture on the Image of its object. Images hold only the GPU handle, which changes when
// the renderer does (a screenshot switches from the headless one to GL): this keeps it current.
class ImageTexture : public Component {
public:
    TexturePtr texture;

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    Ref<Image> image_;
};

// Owns the mood icons the HUD's UIManager shows, and re-points its sprite lists (and the icon on
// screen) whenever the renderer changes.
class MoodSprites : public Component {
public:
    Ref<UIManager> ui;
    std::vector<TexturePtr> faces, backgrounds;  // by mood

    void LateUpdate() override { Refresh(); }
    void Refresh();

private:
    uint32_t serial_ = 0;
};

// The teacher's chat bubble: a HUD element that floats over a point of the room (BossBehaviour's
// boxChat) and shows while that point's object is active and in front of the camera. It stays
// whole on the screen and slides the shortest way out from under the HUD's panels, so neither
// her line nor the anger bar and coins get covered; its tail keeps pointing at her.
class ChatBubbleView : public Component {
public:
    Ref<GameObject> anchor;   // the object in the room
    Ref<GameObject> bubble;   // the panel drawn, a child of this object
    Ref<Transform> tail;      // the bubble's pointer, a child of the bubble; may be empty
    float screenOffset = 40;  // pixels above the anchor's point
    float clearance = 8;      // pixels kept free round the panels and at the screen's edges
    float tailInset = 3;      // how far the tail's centre sits inside the bubble's edge, own units
    // HUD panels the bubble must not slip under; inactive ones are ignored.
    std::vector<Ref<RectTransform>> keepClearOf;

    void LateUpdate() override;

    // The shortest move that takes `box` clear of every rect in `keepOut` (by `gap`) and inside
    // `screen`; when nothing fits, just the move into the screen.
    static Vector2 ClearingMove(const Rect& box, const Rect& screen, std::span<const Rect> keepOut,
                                float gap);

private:
    void PlaceTail(const Rect& box, Vector2 target);
    std::vector<Rect> panels_;  // this frame's rects of keepClearOf, capacity kept
};

// A ring that swells and fades where the coins land; it switches itself off when done. Runs on
// real time, like the coin flight.
class UiBurst : public Component {
public:
    float duration = 0.35f;
    float fromScale = 0.5f, toScale = 1.7f;

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0;
};
