#pragma once
// The main menu: four chapter buttons, the coin balance and the settings. A chapter button loads
// "Chapter N" behind the loading overlay and logs "ENTER_LEVEL_N".
#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class BasePanel;
class LoadingCanvas;

class MainMenu : public Component {
public:
    Ref<LoadingCanvas> transition;
    Ref<Button> chapter1Button, chapter2Button, chapter3Button, chapter4Button;
    Ref<Text> moneyCountText;
    // The pending load of the chosen chapter (the name is older than the menu's use of it).
    std::shared_ptr<AsyncOperation> asyncLoadBossFight;
    Ref<Button> settingButton;
    Ref<BasePanel> popupSetting;

    void Awake() override;
    void OnDestroy() override;

    void OnChapter1ButtonClick() { OnChapterButtonClick(1); }
    void OnChapter2ButtonClick() { OnChapterButtonClick(2); }
    void OnChapter3ButtonClick() { OnChapterButtonClick(3); }
    void OnChapter4ButtonClick() { OnChapterButtonClick(4); }
    void OnSettingButtonClick();
    void SetMoneyText();

private:
    void OnChapterButtonClick(int chapter);
};
