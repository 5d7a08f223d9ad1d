#pragma once
// The settings: effects and music volume, look sensitivity and vibration, each saved and applied
// as it changes. The game is paused while it is open. Its home button (only where there is a
// game to leave) goes back to the main menu.
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "screens/BasePanel.h"

class PopupSetting : public BasePanel {
public:
    Ref<Slider> soundSlider, musicSlider, sensitivitySlider;
    Ref<Button> vibrateButton;
    Ref<GameObject> vibrateOn, vibrateOff;
    Ref<Button> homeButton;
    int selectedLanguageId = 0;  // kept for the layouts; nothing reads it

    void Awake() override;
    void OnEnable() override;
    void OnCloseButtonClick() override;

    void OnSoundSliderChanged();
    void OnMusicSliderChanged();
    void OnSensitivitySliderChanged();
    void OnVibrateButtonClick();
    void OnHomeButtonClick();

private:
    void ShowVibrate();
};
