/*
 * Connects the settings controls to the sound manager and the saved preferences, with the game
 * paused while the popup is open. Values flow from storage into the controls in OnEnable, and back
 * from each control through its own handler as the player changes it, so there is no separate save
 * step and closing discards nothing.
 */
#include "screens/PopupSetting.h"

#include "platform/core/Time.h"
#include "screens/ButtonHandler.h"
#include "screens/ReturnHome.h"
#include "shell/AdService.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"

namespace {
// A template so that one helper takes any of the popup's handlers. The listener holds a Ref and
// checks it, so a slider that outlives the popup calls nothing.
template <class Handler>
void WireSlider(Slider* slider, PopupSetting& owner, Handler handler) {
    if (!slider) return;
    // The new value is read back from the slider by the handler.
    slider->onValueChanged.AddListener([self = Ref<PopupSetting>(&owner), handler](float) {
        if (PopupSetting* p = self.get()) (p->*handler)();
    });
}
}  // namespace

void PopupSetting::Awake() {
    BasePanel::Awake();
    WireButton(vibrateButton.get(), *this, &PopupSetting::OnVibrateButtonClick);
    WireSlider(soundSlider.get(), *this, &PopupSetting::OnSoundSliderChanged);
    WireSlider(musicSlider.get(), *this, &PopupSetting::OnMusicSliderChanged);
    WireSlider(sensitivitySlider.get(), *this, &PopupSetting::OnSensitivitySliderChanged);
    WireButton(homeButton.get(), *this, &PopupSetting::OnHomeButtonClick);
}

void PopupSetting::OnEnable() {
    IAdService::ins().ShowMrec();
    Time::timeScale(0);
    BasePanel::OnEnable();
    // Filling the controls must not write the settings back.
    if (Slider* s = soundSlider.get()) s->SetValueWithoutNotify(SoundManager::soundFXVolume());
    if (Slider* s = musicSlider.get()) s->SetValueWithoutNotify(SoundManager::musicVolume());
    if (Slider* s = sensitivitySlider.get()) s->SetValueWithoutNotify(Prefs::SAVE_SETTING_SENSITIVITY());
    ShowVibrate();
}

void PopupSetting::ShowVibrate() {
    // The stored flag says disabled, so it is inverted here: one of the two objects is active, the
    // other not.
    const bool on = !SoundManager::IsHapticDisabled();
    if (GameObject* g = vibrateOn.get()) g->SetActive(on);
    if (GameObject* g = vibrateOff.get()) g->SetActive(!on);
}

void PopupSetting::OnSoundSliderChanged() {
    // Runs on every change the slider reports, so the volume follows the drag.
    if (Slider* s = soundSlider.get()) SoundManager::Instance().SetSoundFxVolume(s->value());
}

void PopupSetting::OnMusicSliderChanged() {
    if (Slider* s = musicSlider.get()) SoundManager::Instance().SetMusicVolme(s->value());
}

void PopupSetting::OnSensitivitySliderChanged() {
    if (Slider* s = sensitivitySlider.get()) Prefs::SAVE_SETTING_SENSITIVITY(s->value());
}

void PopupSetting::OnVibrateButtonClick() {
    SoundManager::Instance().Click();
    // Flips the stored flag first; ShowVibrate then reads it back, which keeps the icons in line
    // with what was stored.
    SoundManager::IsHapticDisabled(!SoundManager::IsHapticDisabled());
    ShowVibrate();
}

void PopupSetting::OnCloseButtonClick() {
    IAdService::ins().HideMrec();
    // Undoes the pause from OnEnable; deactivating the object alone would leave the game frozen.
    Time::timeScale(1);
    SoundManager::Instance().Click();
    gameObject().SetActive(false);
}

void PopupSetting::OnHomeButtonClick() {
    ReturnHome::FromSettings(loadingCanvas.get());
}
