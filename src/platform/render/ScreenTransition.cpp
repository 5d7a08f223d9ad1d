#include "platform/render/ScreenTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/RenderColors.h"

namespace {
float Positive(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

ComponentList<ScreenTransition>& ScreenTransition::list() {
    static ComponentList<ScreenTransition> l;
    return l;
}

void ScreenTransition::OnEnable() {
    list().Add(this, slot_);
}

void ScreenTransition::OnDisable() {
    list().Remove(slot_);
}

float ScreenTransition::totalTime() const {
    return Positive(coverTime) + Positive(holdTime) + Positive(uncoverTime);
}

void ScreenTransition::Play() {
    elapsed_ = 0;
    playing_ = true;
    coveredSent_ = false;
}

void ScreenTransition::Stop() {
    playing_ = false;
}

void ScreenTransition::Update() {
    if (!playing_) return;
    elapsed_ += Time::unscaledDeltaTime();
    // Before the end check: a long frame that jumps past the whole wipe still reports the cover
    // first, and this frame draws whatever the callbacks put up.
    if (!coveredSent_ && elapsed_ >= Positive(coverTime)) {
        coveredSent_ = true;
        onCovered.Invoke();
        if (!playing_ || !coveredSent_) return;  // stopped or restarted by a callback
    }
    if (elapsed_ < totalTime()) return;
    playing_ = false;
    onTransitionEnd.Invoke();
}

float ScreenTransition::Phase(float& amount) const {
    const float cover = Positive(coverTime), hold = Positive(holdTime), uncover = Positive(uncoverTime);
    float t = elapsed_;
    if (t < cover) {
        amount = Smooth(t / cover);
        return 0;
    }
    t -= cover;
    if (t < hold || uncover <= 0) {
        amount = 1;
        return 1;
    }
    t -= hold;
    amount = 1 - Smooth(t / uncover);
    return 2;
}

float ScreenTransition::coverage() const {
    if (!playing_) return 0;
    float amount = 0;
    Phase(amount);
    return amount;
}

void ScreenTransition::AppendTo(RenderFrame& frame, glm::ivec2 screen) const {
    if (!playing_ || screen.x <= 0 || screen.y <= 0) return;
    float amount = 0;
    const float phase = Phase(amount);
    if (amount <= 0) return;
    // A square round the screen's centre, big enough to cover the corners, so the hand turns
    // at an even pace; the screen edge crops it.
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    const float side = std::sqrt(w * w + h * h);
    UiDraw& d = frame.AddQuad({(w - side) * 0.5f, (h - side) * 0.5f, side, side}, ToRgba(color));
    d.softness = 2;
    d.fill = FillMethod::Radial360;
    d.fillOrigin = FillOrigin::Top;
    d.fillAmount = amount;
    // Uncovering sweeps the other way round from the top, so the dark part's leading edge keeps
    // turning clockwise instead of winding back.
    d.fillClockwise = phase < 2;
}
