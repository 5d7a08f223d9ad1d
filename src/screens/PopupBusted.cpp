/*
 * Pauses the game and shows the banner on enable, and undoes both on Continue. Other ways out pass
 * through OnDisable, which hides the banner but leaves the time scale alone.
 */
#include "screens/PopupBusted.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "shell/AdService.h"
#include "shell/SoundManager.h"

void PopupBusted::Awake() {
    BasePanel::Awake();
    if (Button* button = continueButton.get())
        button->onClick.AddListener([self = Ref<PopupBusted>(this)] {
            if (PopupBusted* popup = self.get()) popup->OnContinueButtonClick();
        });
}

void PopupBusted::OnEnable() {
    IAdService::ins().ShowMrec();
    mrecShown_ = true;
    BasePanel::OnEnable();
    Time::timeScale(0);
}

// Also when the popup goes without Continue: the scene unloads, or the game goes home under it.
void PopupBusted::OnDisable() {
    HideMrec();
}

void PopupBusted::HideMrec() {
    // Continue hides the banner and then deactivates the object, which brings OnDisable here
    // again; the flag keeps that to one hide per show.
    if (!mrecShown_) return;
    mrecShown_ = false;
    IAdService::ins().HideMrec();
}

void PopupBusted::OnContinueButtonClick() {
    SoundManager::Instance().Click();
    HideMrec();
    Time::timeScale(1);
    gameObject().SetActive(false);
}
