/*
 * Runs four independent HUD components from their per-frame hooks. Two of them keep GPU texture
 * handles current. ChatBubbleView projects a room point to the screen, puts its bubble there,
 * measures it, shifts it clear of the panels and then sets the tail; each step uses the one
 * before, so the order matters. UiBurst scales and fades its object, then deactivates it.
 */
#include "content/HudWidgets.h"

#include <algorithm>

#include "classroom/UIManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void ImageTexture::Apply() {
    if (!image_) image_ = GetComponent<Image>();
    if (Image* img = image_.get(); img && texture) img->sprite = texture->GpuId();
}

void MoodSprites::Refresh() {
    const RenderSystem* rs = RenderSystem::Current();
    UIManager* u = ui.get();
    // The stored serial makes later calls return at once until the renderer changes again. While
    // the UIManager is missing nothing is stored, so the refresh is tried again next frame.
    if (!rs || !u || rs->rendererSerial() == serial_) return;
    serial_ = rs->rendererSerial();
    auto repoint = [](std::vector<TextureId>& ids, const std::vector<TexturePtr>& textures, Image* shown) {
        ids.resize(textures.size());
        for (size_t i = 0; i < textures.size(); ++i) {
            const TextureId fresh = textures[i]->GpuId();
            // The icon on screen is recognised by its old handle, so this test has to run before
            // ids[i] is overwritten.
            if (shown && shown->sprite == ids[i]) shown->sprite = fresh;
            ids[i] = fresh;
        }
    };
    repoint(u->sprites, faces, u->statusImage.get());
    repoint(u->spriteBGs, backgrounds, u->statusImageBG.get());
}

void ChatBubbleView::LateUpdate() {
    GameObject* view = bubble.get();
    if (!view) return;
    const GameObject* a = anchor.get();
    const Camera* cam = Camera::main();
    bool show = a && a->activeInHierarchy() && cam;
    Vector3 screen{0, 0, 0};
    if (show) {
        screen = cam->WorldToScreenPoint(a->transform().position());
        show = screen.z > 0.1f;
    }
    // Only the child panel is switched; this component's own object has to stay active for
    // LateUpdate to show the bubble again.
    if (view->activeSelf() != show) view->SetActive(show);
    if (!show) return;
    const Vector3 above{screen.x, screen.y + screenOffset, 0};
    // Back to the unshifted spot before measuring; otherwise the box would still contain last
    // frame's shift.
    transform().position(above);
    const RectTransform* rt = view->GetComponent<RectTransform>();
    if (!rt) return;
    panels_.clear();
    for (const Ref<RectTransform>& panel : keepClearOf)
        if (const RectTransform* p = panel.get(); p && p->gameObject().activeInHierarchy())
            panels_.push_back(p->GetScreenRect());
    const glm::ivec2 size = Canvas::screenSize();
    const Rect box = rt->GetScreenRect();
    const Vector2 move = ClearingMove(box, Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)},
                                      panels_, clearance);
    transform().position(above + Vector3(move, 0));
    PlaceTail(Rect{box.x + move.x, box.y + move.y, box.w, box.h}, Vector2(screen));
}

void ChatBubbleView::PlaceTail(const Rect& box, Vector2 target) {
    Transform* t = tail.get();
    const RectTransform* rt = bubble ? bubble->GetComponent<RectTransform>() : nullptr;
    if (!t || !rt) return;
    // Under the bubble when she is below it, on top when a panel pushed it down past her head,
    // and none when it had to go beside her.
    const bool below = target.y < box.y;
    const bool above = target.y > box.yMax();
    if (t->gameObject().activeSelf() != (below || above)) t->gameObject().SetActive(below || above);
    if (!below && !above) return;
    // Screen pixels per unit of the bubble's own size: a 200-unit bubble drawn 300 pixels wide
    // gives 1.5, so a tailInset of 3 becomes 4.5 pixels.
    const float scale = rt->size().x > 0 ? box.w / rt->size().x : 1.0f;
    // Keeps the tail off the corners. Capping at half the width leaves the clamp below a valid
    // range even on a tiny bubble.
    const float inset = tailInset * scale, side = std::min(box.w * 0.5f, 0.15f * box.w + inset);
    const float x = std::clamp(target.x, box.x + side, box.xMax() - side);
    t->position({x, below ? box.y + inset : box.yMax() - inset, 0});
}

// Pairs every x way out with every y way out, (2n + 1) squared in number, so 25 for two panels.
// Each pair is first pulled into the screen, then dropped if it still touches a panel; the
// shortest survivor wins.
Vector2 ChatBubbleView::ClearingMove(const Rect& box, const Rect& screen, std::span<const Rect> keepOut,
                                     float gap) {
    gap = std::max(0.0f, gap);
    // Inside the screen first; a box bigger than the screen keeps its left and top edges on it.
    const auto inScreen = [&](Vector2 m) {
        const float lo = screen.x + gap - box.x, hi = screen.xMax() - gap - box.xMax();
        const float bottom = screen.y + gap - box.y, top = screen.yMax() - gap - box.yMax();
        // std::clamp needs lo <= hi, hence the separate branch for an oversized box.
        m.x = hi < lo ? lo : std::clamp(m.x, lo, hi);
        m.y = top < bottom ? top : std::clamp(m.y, bottom, top);
        return m;
    };
    const auto clear = [&](Vector2 m) {
        // A hair of slack, so a box put exactly `gap` away counts as clear.
        const float g = gap - 0.01f;
        for (const Rect& r : keepOut) {
            if (box.x + m.x < r.xMax() + g && box.xMax() + m.x > r.x - g && box.y + m.y < r.yMax() + g &&
                box.yMax() + m.y > r.y - g)
                return false;
        }
        return true;
    };
    // The ways out: staying, or going just past some panel's left, right, lower or upper edge, in
    // x and y independently (so a box can slip into a corner between two panels).
    const size_t n = keepOut.size();
    const auto xMove = [&](size_t i) {
        // Index 0 stays put; 1 and 2 pass panel 0 on its left and right, 3 and 4 do the same for
        // panel 1.
        if (i == 0) return 0.0f;
        const Rect& r = keepOut[(i - 1) / 2];
        return (i - 1) % 2 == 0 ? r.x - gap - box.xMax() : r.xMax() + gap - box.x;
    };
    const auto yMove = [&](size_t i) {
        if (i == 0) return 0.0f;
        const Rect& r = keepOut[(i - 1) / 2];
        return (i - 1) % 2 == 0 ? r.y - gap - box.yMax() : r.yMax() + gap - box.y;
    };
    const Vector2 fallback = inScreen({0, 0});
    Vector2 best = fallback;
    float bestDistance = -1;
    for (size_t ix = 0; ix <= 2 * n; ++ix) {
        for (size_t iy = 0; iy <= 2 * n; ++iy) {
            const Vector2 m = inScreen({xMove(ix), yMove(iy)});
            if (!clear(m)) continue;
            const float d = glm::dot(m, m);
            if (bestDistance < 0 || d < bestDistance) {
                best = m;
                bestDistance = d;
            }
        }
    }
    return best;
}

void UiBurst::OnEnable() {
    elapsed_ = 0;
    transform().localScale(Vector3(fromScale));
}

// With the defaults, 0.175 s is halfway: scale 1.1 and alpha 0.5. A duration of 0 or less finishes
// on the first update.
void UiBurst::Update() {
    elapsed_ += Time::unscaledDeltaTime();
    const float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    transform().localScale(Vector3(fromScale + (toScale - fromScale) * t));
    if (Graphic* g = GetComponent<Graphic>()) {
        Color c = g->color();
        c.a = 1.0f - t;
        g->color(c);
    }
    if (t >= 1.0f) gameObject().SetActive(false);
}
