#pragma once
// The boss fight's defeat: a rewarded advertisement revives every fighter, or the player goes
// home. The boss fight sets the two revive hooks when it builds its scene.
#include <functional>

#include "screens/BasePanel.h"

class PopupFailed : public BasePanel {
public:
    Ref<Button> homeButton, reviveAllButton;
    // Run in this order when the revive is paid for: the fighters' state display, then the revive.
    std::function<void()> resetStudentStateUI;
    std::function<void()> reviveAll;

    // Hooks the buttons up, once: the builder calls it at creation, so the first defeat does not
    // wire them mid-fight; Awake calls it for a popup put together by hand.
    void WireButtons();
    void Awake() override;
    void OnEnable() override;
    void OnReviveAllButtonClick();
    void OnReviveRewarded(bool rewarded);
    void OnHomeButtonClick();

private:
    bool wired_ = false;
};
