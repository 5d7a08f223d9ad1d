/*
 * Each function reads the current value as the start and gives the tween a setter to run with
 * every new value. The setters hold a Ref and check it at each step, so a step that finds the
 * element gone does nothing.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace UiTweens {

Tween FillAmount(Image& image, float to, float duration) {
    return Tweens::To(Ref<Object>(&image), image.fillAmount(), to, duration,
                      [img = Ref<Image>(&image)](float v) {
                          if (Image* i = img.get()) i->fillAmount(v);
                      });
}

Tween Fade(Graphic& graphic, float to, float duration) {
    return Tweens::To(Ref<Object>(&graphic), graphic.color().a, to, duration,
                      [g = Ref<Graphic>(&graphic)](float v) {
                          if (Graphic* p = g.get()) {
                              // Reads the colour afresh at each step and replaces only alpha, so a
                              // tint changed during the fade survives.
                              Color c = p->color();
                              c.a = v;
                              p->color(c);
                          }
                      });
}

Tween Fade(CanvasGroup& group, float to, float duration) {
    return Tweens::To(Ref<Object>(&group), group.alpha, to, duration,
                      [g = Ref<CanvasGroup>(&group)](float v) {
                          if (CanvasGroup* p = g.get()) p->alpha = v;
                      });
}

// The start is captured once. Going from x -500 to 50, t = 0.5 gives -225, and an overshooting t =
// 1.1 gives 105.
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    const Vector2 from = rect.anchoredPosition();
    // One 0..1 tween drives both axes, so overshooting eases overshoot along the straight line.
    return Tweens::To(Ref<Object>(&rect), 0.0f, 1.0f, duration,
                      [r = Ref<RectTransform>(&rect), from, to](float t) {
                          if (RectTransform* p = r.get()) p->anchoredPosition(from + (to - from) * t);
                      });
}

}  // namespace UiTweens
