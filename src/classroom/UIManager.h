#pragma once
// The chapter's screen layer: the anger bar with the teacher's mood, the coin balance, the settings
// and +200 coins buttons, and the countdown that warns of an advertisement break. It also holds the
// scene's panels, through which other parts of the game open them.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BasePanel;
class BF1UI;
class LoadingCanvas;
class PopupBusted;

struct TeacherMood {
    int fromPoint;           // lowest anger points of this mood
    std::string_view word;   // shown under the bar
    Color color;             // of the word
    std::string_view event;  // analytics event logged when the bar shows this mood
};

class UIManager : public Component {
public:
    static constexpr int kRewardCoins = 200;
    static constexpr std::array<TeacherMood, 5> kMoods{{
        {0, "Calm", {0, 1, 0, 1}, "TEACHER_MOOD_Calm"},
        {40, "Irritated", {1, 1, 0, 1}, "TEACHER_MOOD_Irritated"},
        {80, "Angry", {1, 0.6f, 0, 1}, "TEACHER_MOOD_Angry"},
        {120, "Furious", {0, 0, 1, 1}, "TEACHER_MOOD_Furious"},
        {160, "Insane", {1, 0, 0, 1}, "TEACHER_MOOD_Insane"},
    }};
    // Index into kMoods (and sprites, spriteBGs) for these anger points.
    static int MoodIndex(int point);

    Ref<Image> angryProgress;
    Ref<Text> angryText;
    Ref<Image> statusImage, statusImageBG;
    Ref<Text> teacherStatusText;
    Ref<Text> moneyText;
    Ref<Button> settingButton;
    Ref<LoadingCanvas> loadingCanvas;
    Ref<PopupBusted> popupBusted;
    // The scene's popups; the settings button opens popupSetting.
    Ref<BasePanel> popupGameOver, popupFailed, popupSetting, popupGetCoin;
    std::vector<TextureId> sprites, spriteBGs;  // five each, by mood
    Ref<Button> add200CoinButton;
    Ref<GameObject> adsBreakObject;  // the countdown panel; inactive at rest
    Ref<Text> adsBreakText;
    Ref<BF1UI> bF1UI;  // the boss fight's HUD; absent in a chapter

    void Start() override;
    void OnDestroy() override;

    void SetAngry(int point, int maxPoint);
    void SetMoneyText();
    void Open5SecPopup();
    // "ADS IN: 00:05" ... "ADS IN: 00:00".
    void SetAdsBreak(int time);

    // Click handlers, wired at start.
    void OnAdd200CoinButtonClick();
    void OnSettingButtonClick();
    // The +200 reward: the coins fly from the button to the counter and are saved (the flag is not
    // read).
    void OnAdd200CoinRewarded(bool rewarded);

private:
    char adsBreakBuffer_[24] = {};
};
