/*
 * Freezes the game on defeat and offers two exits. The revive path goes through a rewarded
 * advertisement, whose callback resumes time, closes the popup and runs the hooks; the home path
 * is handed to ReturnHome.
 */
#include "screens/PopupFailed.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "screens/ButtonHandler.h"
#include "screens/ReturnHome.h"
#include "shell/AdService.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

void PopupFailed::WireButtons() {
    // Both the builder and Awake may call this; a second pass would add each listener twice and
    // run every click twice.
    if (wired_) return;
    wired_ = true;
    WireButton(homeButton.get(), *this, &PopupFailed::OnHomeButtonClick);
    WireButton(reviveAllButton.get(), *this, &PopupFailed::OnReviveAllButtonClick);
}

void PopupFailed::Awake() {
    BasePanel::Awake();
    WireButtons();
}

void PopupFailed::OnEnable() {
    IAdService::ins().ShowMrec();
    SoundManager::Instance().PlaySoundFx(StringConst::SOUND_LOSE);
    Time::timeScale(0);
    BasePanel::OnEnable();
}

void PopupFailed::OnReviveAllButtonClick() {
    SoundManager::Instance().Click();
    IAdService::ins().ShowRewarded([self = Ref<PopupFailed>(this)](bool rewarded) {
        // The popup may be gone by the time the advertisement reports back.
        if (PopupFailed* popup = self.get()) popup->OnReviveRewarded(rewarded);
    });
}

void PopupFailed::OnReviveRewarded(bool rewarded) {
    // Without the reward the popup stays open and the game paused, so the player can try again or
    // go home.
    if (!rewarded) return;
    IAdService::ins().HideMrec();
    Time::timeScale(1);
    gameObject().SetActive(false);
    if (resetStudentStateUI) resetStudentStateUI();
    if (reviveAll) reviveAll();
}

void PopupFailed::OnHomeButtonClick() {
    ReturnHome::FromPopup(loadingCanvas.get());
}
