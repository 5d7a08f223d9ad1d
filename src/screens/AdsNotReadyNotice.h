#pragma once
// A line that tells the player no advertisement could be shown: it appears for a few seconds of
// real time whenever the ad service posts "AdsNotReady", so a rewarded button that pays nothing
// says why. Put it on the label's own object, inactive or not; it hides itself.
#include "platform/core/Component.h"

class AdsNotReadyNotice : public Component {
public:
    static constexpr float kShowTime = 2.5f;

    Ref<GameObject> label;  // what shows; default this object's first child

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnAdsNotReady();

    bool showing() const { return left_ > 0; }

private:
    float left_ = 0;
};
