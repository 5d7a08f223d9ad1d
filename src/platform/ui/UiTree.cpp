/*
 * Walks canvas hierarchies depth first, either emitting draw data into a frame or finding the
 * object under a screen point. In both walks a child is laid out from its parent's size and pivot
 * just before the recursion enters it, so sizes travel down as arguments instead of being fetched
 * from ancestors. Drawing handles a parent before its children, while hit testing runs in the
 * reverse order, so the first hit found is the one drawn last. Group alpha and touch blocking are
 * passed by value, which keeps one branch from affecting its siblings. Both entry points refresh a
 * canvas before reading its matrix.
 */
#include "platform/ui/UiTree.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TutorialOverlay.h"

namespace uitree {
namespace {

// Own rect after layout, without asking the ancestors again.
Rect LocalRect(Vector2 size, Vector2 pivot) {
    // The pivot is the local origin: a size of 100 by 40 with pivot (0.5, 0) spans x from -50 to
    // 50 and y from 0 to 40.
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Splits the matrix into parts: the lengths of its first two columns are the scales, and the
// direction of the x column is the angle. The resulting rect is unrotated and centred on the
// transformed centre, so it has to be read together with the angle.
UiDrawContext ToScreen(const Matrix4x4& m, const Rect& local, float alpha) {
    const Vector2 ax(m[0]), ay(m[1]);
    const float sx = glm::length(ax), sy = glm::length(ay);
    const Vector2 c(m * Vector4(local.center(), 0, 1));
    const float w = local.w * sx, h = local.h * sy;
    UiDrawContext ctx;
    ctx.rect = Rect{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    ctx.angle = glm::degrees(std::atan2(ax.y, ax.x));
    // The geometric mean gives one scale for uneven stretching: 2 across and 8 down become 4.
    ctx.pixelScale = std::sqrt(sx * sy);
    ctx.alpha = alpha;
    return ctx;
}

// Takes the point back into local space with the inverse of the 2x2 part, so a rotated element is
// tested against its plain local rect.
bool Contains(const Matrix4x4& m, const Rect& local, Vector2 p) {
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    // An element scaled to nothing on an axis has no inverse; leaving here also avoids dividing by
    // zero.
    if (std::abs(det) < 1e-12f) return false;
    const Vector2 q = p - Vector2(m[3]);
    return local.Contains(Vector2(d * q.x - c * q.y, -b * q.x + a * q.y) / det);
}

// Under rotation any corner can become an extreme, so all four are transformed. A 2 by 2 square
// turned by 45 degrees gives a box of about 2.83 by 2.83.
Rect Aabb(const Matrix4x4& m, const Rect& r) {
    const Vector2 pts[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    Vector2 lo(m * Vector4(pts[0], 0, 1)), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 q(m * Vector4(pts[i], 0, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Inherited 0.5 with a group alpha of 0.5 gives 0.25, or 0.5 if the group ignores its parents. A
// disabled group passes the inherited value through.
float GroupAlpha(const RectTransform& rt, float alpha) {
    const CanvasGroup* g = rt.group();
    if (!g || !g->enabled()) return alpha;
    return g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
}

// A group that ignores its parents can switch blocking back on beneath one that switched it off.
bool GroupBlocks(const RectTransform& rt, bool blocks) {
    const CanvasGroup* g = rt.group();
    if (!g || !g->enabled()) return blocks;
    return g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
}

// Values that stay constant during the walk of one canvas. The frame is used by drawing only and
// the point by hit testing only; the matrix is a reference, so keep a Walk local to its canvas.
struct Walk {
    const Matrix4x4& worldToScreen;
    RenderFrame* frame = nullptr;
    Vector2 point{0, 0};
};

void Draw(const Walk& w, const Transform& t, const RectTransform& rt, Vector2 size, Vector2 pivot,
          float alpha) {
    // Applied before emitting, so a group fades its own element as well as its descendants.
    alpha = GroupAlpha(rt, alpha);
    const Matrix4x4 m = w.worldToScreen * t.localToWorldMatrix();
    const Rect local = LocalRect(size, pivot);
    if (const Graphic* g = rt.graphic(); g && g->enabled()) g->Emit(*w.frame, ToScreen(m, local, alpha));
    if (const TutorialOverlay* o = rt.overlay(); o && o->enabled()) {
        const UiDrawContext ctx = ToScreen(m, local, alpha);
        // The overlay receives the axis-aligned bounds on screen, not the rotated rect that a
        // graphic gets.
        o->Emit(*w.frame, Aabb(m, local), ctx.pixelScale, alpha);
    }
    for (const Transform* child : t.children()) {
        const GameObject& go = child->gameObject();
        // Skipping the child here drops its whole subtree.
        if (!go.activeInHierarchy()) continue;
        const auto* crt = go.GetComponent<RectTransform>();
        if (!crt) continue;  // not a UI element; nothing below it lays out here either
        crt->LayoutIn(size, pivot);
        Draw(w, *child, *crt, crt->laidOutSize(), crt->pivot(), alpha);
    }
}

// Returns the first match, trying the children before the element itself.
GameObject* Hit(const Walk& w, const Transform& t, const RectTransform& rt, Vector2 size, Vector2 pivot,
                bool blocks) {
    blocks = GroupBlocks(rt, blocks);
    const auto& kids = t.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const GameObject& go = (*it)->gameObject();
        if (!go.activeInHierarchy()) continue;
        const auto* crt = go.GetComponent<RectTransform>();
        if (!crt) continue;
        crt->LayoutIn(size, pivot);
        if (GameObject* hit = Hit(w, **it, *crt, crt->laidOutSize(), crt->pivot(), blocks)) return hit;
    }
    // Tested only after the children, because a group below may have turned blocking on again for
    // its own branch.
    if (!blocks) return nullptr;
    if (const TutorialOverlay* o = rt.overlay(); o && o->enabled() && o->BlocksScreenPoint(w.point))
        return &t.gameObject();
    if (const Graphic* g = rt.graphic(); g && g->enabled() && g->raycastTarget) {
        // The matrix is built only once the cheap flag checks have passed.
        const Matrix4x4 m = w.worldToScreen * t.localToWorldMatrix();
        if (Contains(m, LocalRect(size, pivot), w.point)) return &t.gameObject();
    }
    return nullptr;
}

}  // namespace

void AppendCanvas(const Canvas& canvas, RenderFrame& frame) {
    canvas.Refresh();
    const Walk w{canvas.worldToScreen(), &frame, {}};
    const Transform& root = canvas.transform();
    if (const auto* rt = root.gameObject().GetComponent<RectTransform>()) {
        // The root is given the canvas size and a centred pivot directly; LayoutIn is not called
        // for it.
        Draw(w, root, *rt, canvas.size(), {0.5f, 0.5f}, 1.0f);
        return;
    }
    // A canvas without a rect of its own still lays its children out over the whole screen.
    const CanvasGroup* g = root.gameObject().GetComponent<CanvasGroup>();
    // Draw starts at the children here and would miss a group on the root, so its alpha is taken
    // now.
    const float alpha = g && g->enabled() ? g->alpha : 1.0f;
    for (const Transform* child : root.children()) {
        const GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        const auto* crt = go.GetComponent<RectTransform>();
        if (!crt) continue;
        crt->LayoutIn(canvas.size(), {0.5f, 0.5f});
        Draw(w, *child, *crt, crt->laidOutSize(), crt->pivot(), alpha);
    }
}

GameObject* Raycast(Vector2 p, std::vector<Canvas*>& scratch) {
    Canvas::SortedRootCanvases(scratch);
    for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
        const Canvas& canvas = **it;
        canvas.Refresh();
        // Hit never touches the frame, so null is fine.
        const Walk w{canvas.worldToScreen(), nullptr, p};
        const Transform& root = canvas.transform();
        if (const auto* rt = root.gameObject().GetComponent<RectTransform>()) {
            if (GameObject* hit = Hit(w, root, *rt, canvas.size(), {0.5f, 0.5f}, true)) return hit;
            // A miss moves on to the next canvas underneath.
            continue;
        }
        const CanvasGroup* g = root.gameObject().GetComponent<CanvasGroup>();
        if (g && g->enabled() && !g->blocksRaycasts) continue;
        const auto& kids = root.children();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) {
            const GameObject& go = (*k)->gameObject();
            if (!go.activeInHierarchy()) continue;
            const auto* crt = go.GetComponent<RectTransform>();
            if (!crt) continue;
            crt->LayoutIn(canvas.size(), {0.5f, 0.5f});
            if (GameObject* hit = Hit(w, **k, *crt, crt->laidOutSize(), crt->pivot(), true)) return hit;
        }
    }
    return nullptr;
}

}  // namespace uitree
