#pragma once
// Tweens for UI values: a bar's fill, a fade, a panel sliding along its anchors. Each starts from
// the value the element has when the call is made, is owned by the element (it dies with it;
// Tweens::Kill(element) stops it) and takes the usual chained settings:
//
//   UiTweens::FillAmount(*loadingBar, 1.f, 8.f).SetEase(Ease::Linear).SetUpdate(true);
//   UiTweens::AnchorPos(*popup, {0, 0}, 0.3f).SetEase(Ease::OutBack);
#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

class CanvasGroup;
class Graphic;
class RectTransform;
class Image;

namespace UiTweens {
Tween FillAmount(Image& image, float to, float duration);
// The graphic's colour alpha, or the whole group's.
Tween Fade(Graphic& graphic, float to, float duration);
Tween Fade(CanvasGroup& group, float to, float duration);
Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
}  // namespace UiTweens
