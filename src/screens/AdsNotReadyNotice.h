#pragma once
// A line that tells the player no advertisement could be shown: it appears for a few seconds of
// real time whenever the ad service posts "AdsNotReady", so a rewarded button that pays nothing
// says why. With several on screen (the HUD's, and a popup's over it) only the one enabled last
// tells. Put it on an active holder; it shows and hides its label.
#include <vector>

#include "platform/core/Component.h"

class AdsNotReadyNotice : public Component {
public:
    static constexpr float kShowTime = 2.5f;

    Ref<GameObject> label;  // what shows; default this object's first child

    AdsNotReadyNotice() = default;
    ~AdsNotReadyNotice() override;

    // Listens on the event bus, once. The builder calls it at creation, so a notice inside a popup
    // does not subscribe the first time that popup opens mid-game; Awake calls it otherwise.
    void Subscribe();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnAdsNotReady();

    bool showing() const { return left_ > 0; }

private:
    static std::vector<AdsNotReadyNotice*>& registry();
    void Unregister();
    float left_ = 0;
    bool subscribed_ = false;
};
