/*
 * Dims an area except for rectangular holes over the enabled markers' targets, and tells which
 * points the dimming covers. CollectHoles turns markers into padded screen rects clipped to the
 * area; Emit draws round them and BlocksScreenPoint tests against them, so drawing and touch
 * follow the same rule. Holes are gathered anew on each call, into arrays of fixed size.
 */
#include "platform/ui/TutorialOverlay.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TutorialHighlight.h"

namespace {

// Rects that lie apart give a zero width or height, not a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Insertion sort: a handful of elements, in place (and clear of GCC's false bounds warnings in std::sort).
template <class T, class Less>
void SmallSort(T* first, size_t n, Less less) {
    for (size_t i = 1; i < n; ++i) {
        T v = first[i];
        size_t j = i;
        for (; j > 0 && less(v, first[j - 1]); --j) first[j] = first[j - 1];
        first[j] = v;
    }
}

}  // namespace

Rect TutorialOverlay::Area() const {
    if (const auto* rt = gameObject().GetComponent<RectTransform>()) return rt->GetScreenRect();
    const glm::ivec2 s = Canvas::screenSize();
    return Rect{0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

int TutorialOverlay::CollectHoles(const Rect& area, std::array<Rect, kMaxHoles>& out) const {
    int n = 0;
    for (const TutorialHighlight* m : TutorialHighlight::enabledMarkers()) {
        const RectTransform* t = m->targetRect();
        if (!t || !t->gameObject().activeInHierarchy() || m->isDestroying()) continue;
        // Checked after the skip above, so inactive targets neither take a slot nor set off the
        // warning.
        if (n == kMaxHoles) {
            if (!warnedHoles_) {
                warnedHoles_ = true;
                Log::Warning("TutorialOverlay: more than " + std::to_string(kMaxHoles) +
                             " highlights enabled; the extra ones stay dimmed");
            }
            break;
        }
        const Canvas* c = t->canvas();
        // Padding is in canvas units and the rect in pixels: 12 at a scale of 2 adds 24 on each
        // side, so a target 100 pixels wide gets a hole of 148.
        const float pad = std::max(0.0f, m->padding) * (c ? c->scaleFactor() : 1.0f);
        Rect r = t->GetScreenRect();
        r = Rect{r.x - pad, r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
        r = Intersect(r, area);
        if (r.w > 0 && r.h > 0) out[static_cast<size_t>(n++)] = r;
    }
    return n;
}

bool TutorialOverlay::BlocksScreenPoint(Vector2 p) const {
    const Rect area = Area();
    if (!area.Contains(p)) return false;
    std::array<Rect, kMaxHoles> holes;
    const int n = CollectHoles(area, holes);
    for (int i = 0; i < n; ++i)
        if (holes[static_cast<size_t>(i)].Contains(p)) return false;
    return true;
}

void TutorialOverlay::Emit(RenderFrame& frame, const Rect& area, float pixelScale, float alpha) const {
    std::array<Rect, kMaxHoles> holes;
    const int n = CollectHoles(area, holes);
    const RenderColor dim = ToRenderColor(dimColor, alpha);

    // Cut the area into horizontal bands at every hole edge; in each band, dim the gaps between
    // the holes that span it. Quads never overlap, so the dimming is even everywhere; their edges are
    // hard so that neighbouring bands meet without a feathered seam.
    std::array<float, 2 * kMaxHoles + 2> ys;
    size_t ny = 0;
    ys[ny++] = area.y;
    ys[ny++] = area.yMax();
    for (int i = 0; i < n; ++i) {
        ys[ny++] = holes[static_cast<size_t>(i)].y;
        ys[ny++] = holes[static_cast<size_t>(i)].yMax();
    }
    SmallSort(ys.data(), ny, [](float a, float b) { return a < b; });
    // std::unique drops only neighbouring equals, hence the sort first; holes that share an edge
    // then make no empty band.
    ny = static_cast<size_t>(std::unique(ys.begin(), ys.begin() + static_cast<long>(ny)) - ys.begin());

    std::array<Rect, kMaxHoles> spans;
    // Example: an area of 0..100 both ways with one hole at x 40..60, y 20..50. The edges 0, 20,
    // 50, 100 give three bands: the outer two get one full-width quad each, the middle one gets
    // quads at x 0..40 and 60..100.
    for (size_t b = 0; b + 1 < ny; ++b) {
        const float y0 = ys[b], y1 = ys[b + 1];
        if (y1 <= y0) continue;
        size_t ns = 0;
        for (int i = 0; i < n; ++i) {
            const Rect& h = holes[static_cast<size_t>(i)];
            // Hole edges are band edges, so a hole covers a band's full height or none of it.
            if (h.y <= y0 && h.yMax() >= y1) spans[ns++] = h;
        }
        SmallSort(spans.data(), ns, [](const Rect& a, const Rect& c) { return a.x < c.x; });
        float x = area.x;
        for (size_t s = 0; s < ns; ++s) {
            if (spans[s].x > x) frame.AddQuad(Rect{x, y0, spans[s].x - x, y1 - y0}, dim).softness = 0;
            // The max keeps x from moving back when a hole lies within an earlier one: after
            // 10..50, a span of 20..30 leaves x at 50.
            x = std::max(x, spans[s].xMax());
        }
        if (x < area.xMax()) frame.AddQuad(Rect{x, y0, area.xMax() - x, y1 - y0}, dim).softness = 0;
    }

    const float fw = std::max(0.0f, frameWidth) * pixelScale;
    if (fw <= 0) return;
    const RenderColor fc = ToRenderColor(frameColor, alpha);
    for (int i = 0; i < n; ++i) {
        const Rect& h = holes[static_cast<size_t>(i)];
        // Bottom and top take in the corners and the sides just the hole's height, so one hole's
        // strips don't overlap.
        frame.AddQuad(Rect{h.x - fw, h.y - fw, h.w + 2 * fw, fw}, fc);  // bottom
        frame.AddQuad(Rect{h.x - fw, h.yMax(), h.w + 2 * fw, fw}, fc);  // top
        frame.AddQuad(Rect{h.x - fw, h.y, fw, h.h}, fc);                // left
        frame.AddQuad(Rect{h.xMax(), h.y, fw, h.h}, fc);                // right
    }
}
