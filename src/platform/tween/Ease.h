#pragma once
// Easing curves. The numbers are fixed (OutBack is 27): panels store a curve as its number.
enum class Ease {
    Unset = 0,  // the default curve (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

static_assert(static_cast<int>(Ease::OutBack) == 27 && static_cast<int>(Ease::InOutBounce) == 31);

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for `t` in [0, 1]: 0 at 0 and 1 at 1, possibly beyond in between (back,
// elastic). Values outside [0, 1] and unknown curves are treated as clamped and linear.
float Evaluate(Ease ease, float t);
