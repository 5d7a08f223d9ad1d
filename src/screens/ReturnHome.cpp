/*
 * Undoes what a popup left behind (banner, stopped time) before both entry points meet in
 * LoadMenu.
 */
#include "screens/ReturnHome.h"

#include "platform/core/Time.h"
#include "screens/SceneFlow.h"
#include "shell/AdService.h"
#include "shell/SoundManager.h"

namespace {
// The load starts first and does not wait for the advertisement: the null continuation means
// nothing resumes when it ends.
void LoadMenu(LoadingCanvas* overlay) {
    SceneFlow::LoadBehind(overlay, SceneFlow::kMainMenu);
    IAdService::ins().ShowInterstitial(nullptr);
}
}  // namespace

void ReturnHome::FromPopup(LoadingCanvas* overlay) {
    IAdService::ins().HideMrec();
    SoundManager::Instance().Click();
    Time::timeScale(1);
    LoadMenu(overlay);
}

void ReturnHome::FromSettings(LoadingCanvas* overlay) {
    IAdService::ins().HideMrec();
    Time::timeScale(1);
    SoundManager::Instance().Click();
    LoadMenu(overlay);
}
