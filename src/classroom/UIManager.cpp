/*
 * Shows the chapter's numbers on screen and answers two of its buttons. Start wires the clicks and
 * subscribes to the Observer bus, which then drives the coin text and the advertisement warning;
 * OnDestroy takes the same subscriptions back. Anger arrives through SetAngry, which turns points
 * into bar, digits, word and pictures by way of one mood index. Widgets that are not set are
 * skipped.
 */
#include "classroom/UIManager.h"

#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "screens/BasePanel.h"
#include "screens/FlyMoney.h"
#include "shell/AdService.h"
#include "shell/Observer.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"

namespace {
constexpr float kBarTime = 0.5f;
}

int UIManager::MoodIndex(int point) {
    // The last row whose fromPoint is reached wins, so kMoods must stay in ascending order. 85
    // points pass rows 0, 40 and 80 and give index 2; points below 0 pass none and stay at 0.
    int index = 0;
    for (size_t i = 0; i < kMoods.size(); ++i)
        if (point >= kMoods[i].fromPoint) index = static_cast<int>(i);
    return index;
}

void UIManager::Start() {
    SetMoneyText();
    if (Button* b = add200CoinButton.get())
        b->onClick.AddListener([self = Ref<UIManager>(this)] {
            if (UIManager* ui = self.get()) ui->OnAdd200CoinButtonClick();
        });
    if (Button* b = settingButton.get())
        b->onClick.AddListener([self = Ref<UIManager>(this)] {
            if (UIManager* ui = self.get()) ui->OnSettingButtonClick();
        });
    Observer& bus = Observer::Instance();
    bus.AddObserver(ObserverKey::MoneyChange, {*this, &UIManager::SetMoneyText});
    bus.AddObserver(ObserverKey::_5SecRemaining, {*this, &UIManager::Open5SecPopup});
}

void UIManager::OnDestroy() {
    // Existing(): at quit the bus may already be gone, and must not be made again just for this.
    Observer* bus = Observer::Existing();
    if (!bus) return;
    // Key and method must match the pair added in Start.
    bus->RemoveObserver(ObserverKey::MoneyChange, {*this, &UIManager::SetMoneyText});
    bus->RemoveObserver(ObserverKey::_5SecRemaining, {*this, &UIManager::Open5SecPopup});
}

void UIManager::SetAngry(int point, int maxPoint) {
    if (Image* bar = angryProgress.get()) {
        // A maximum of 0 would divide by zero, so it counts as a full bar. 60 of 200 gives 0.3.
        const float fill = maxPoint != 0 ? static_cast<float>(point) / static_cast<float>(maxPoint) : 1.f;
        Tweens::Kill(*bar);  // the bar heads for the latest value, not an older one still easing
        UiTweens::FillAmount(*bar, fill, kBarTime);
    }
    if (Text* t = angryText.get()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", point);
        t->text(digits);
    }
    const int index = MoodIndex(point);
    const TeacherMood& mood = kMoods[static_cast<size_t>(index)];
    // Logged on every call, also when the mood is the same as before.
    Analytics::Current().LogEvent(mood.event);
    if (Text* t = teacherStatusText.get()) {
        t->text(mood.word);
        t->color(mood.color);
    }
    const size_t i = static_cast<size_t>(index);
    // The lists are filled from outside and may be shorter than kMoods; a missing picture leaves
    // the old one showing.
    if (Image* img = statusImage.get(); img && i < sprites.size()) img->sprite = sprites[i];
    if (Image* img = statusImageBG.get(); img && i < spriteBGs.size()) img->sprite = spriteBGs[i];
}

void UIManager::SetMoneyText() {
    if (Text* t = moneyText.get()) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", Prefs::SAVE_MONEY());
        t->text(digits);
    }
}

void UIManager::Open5SecPopup() {
    if (GameObject* panel = adsBreakObject.get()) panel->SetActive(true);
}

void UIManager::SetAdsBreak(int time) {
    if (Text* t = adsBreakText.get()) {
        std::snprintf(adsBreakBuffer_, sizeof adsBreakBuffer_, "ADS IN: 00:%02d", time);
        t->text(adsBreakBuffer_);
    }
}

void UIManager::OnAdd200CoinButtonClick() {
    SoundManager::Instance().Click();
    // The ad may pay out after this HUD is gone.
    IAdService::ins().ShowRewarded([self = Ref<UIManager>(this)](bool rewarded) {
        if (UIManager* ui = self.get()) ui->OnAdd200CoinRewarded(rewarded);
    });
    Analytics::Current().LogEvent("REWARD_COINS_LEVEL_1");
}

void UIManager::OnAdd200CoinRewarded(bool /*rewarded*/) {
    Button* button = add200CoinButton.get();
    const Vector3 from = button ? button->transform().position() : transform().position();
    FlyMoney::Instance().DoFlyMoney(
        from, kRewardCoins, [] { Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + kRewardCoins); }, true);
}

void UIManager::OnSettingButtonClick() {
    SoundManager::Instance().Click();
    if (BasePanel* popup = popupSetting.get()) popup->gameObject().SetActive(true);
}
