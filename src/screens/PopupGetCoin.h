#pragma once
// The offer of 200 coins for a rewarded advertisement. The coins fly from the button to the
// counter, and the popup closes when they land.
#include "screens/BasePanel.h"

class PopupGetCoin : public BasePanel {
public:
    static constexpr int kRewardCoins = 200;

    Ref<Button> getCoinButton;

    void Awake() override;
    void OnEnable() override;
    void OnGetCoinButtonClick();
    // The flag is not read: whatever the ad reports, its callback pays.
    void OnRewarded(bool rewarded);
    void OnCloseButtonClick() override;

private:
    void OnCoinsLanded();
};
