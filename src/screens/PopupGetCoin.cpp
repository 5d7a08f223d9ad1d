/*
 * Pauses the game and trades an advertisement for coins. The click requests the advertisement, its
 * callback starts the coin flight, and the flight's closing action adds the money, resumes time
 * and closes the popup. This relies on FlyMoney running in real time, since the time scale is
 * still 0 during the flight.
 */
#include "screens/PopupGetCoin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "screens/ButtonHandler.h"
#include "screens/FlyMoney.h"
#include "shell/AdService.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"

void PopupGetCoin::Awake() {
    BasePanel::Awake();
    WireButton(getCoinButton.get(), *this, &PopupGetCoin::OnGetCoinButtonClick);
}

void PopupGetCoin::OnEnable() {
    IAdService::ins().ShowMrec();
    BasePanel::OnEnable();
    Time::timeScale(0);
}

void PopupGetCoin::OnGetCoinButtonClick() {
    SoundManager::Instance().Click();
    IAdService::ins().ShowRewarded([self = Ref<PopupGetCoin>(this)](bool rewarded) {
        if (PopupGetCoin* popup = self.get()) popup->OnRewarded(rewarded);
    });
    Analytics::Current().LogEvent("REWARD_COINS_LEVEL_1");
}

void PopupGetCoin::OnRewarded(bool /*rewarded*/) {
    Button* button = getCoinButton.get();
    // Without a button the coins start from the popup's own position.
    const Vector3 from = button ? button->transform().position() : transform().position();
    FlyMoney::Instance().DoFlyMoney(
        from, kRewardCoins,
        [self = Ref<PopupGetCoin>(this)] {
            // The coins are paid even if the popup has gone meanwhile.
            IAdService::ins().HideMrec();
            // The balance is read on landing, not at the click, so changes made during the flight
            // are kept.
            Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + kRewardCoins);
            Time::timeScale(1);
            // Only closing needs the popup, so only this step checks that it still exists.
            if (PopupGetCoin* popup = self.get()) popup->OnCoinsLanded();
        },
        true);
}

void PopupGetCoin::OnCoinsLanded() {
    gameObject().SetActive(false);
}

void PopupGetCoin::OnCloseButtonClick() {
    BasePanel::OnCloseButtonClick();
    IAdService::ins().HideMrec();
    Time::timeScale(1);
    gameObject().SetActive(false);
}
