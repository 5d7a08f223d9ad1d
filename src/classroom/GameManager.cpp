#include "classroom/GameManager.h"

#include <algorithm>
#include <string>

#include "classroom/UIManager.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenTransition.h"
#include "screens/LoadingCanvas.h"
#include "shell/AdService.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

void GameManager::Start() {
    // The interstitial countdown starts over with every chapter, and the banners come up.
    IAdService::ins().AutoShowInter(true);
    IAdService::ins().ShowBannerAll();
    SoundManager::Instance().PlayMusic(music);
    if (UIManager* ui = uiManager.get()) ui->SetAngry(0, maxPoint);
}

void GameManager::OnDestroy() {
    GameSingleton::OnDestroy();
    // Existing(): a chapter torn down at quit must not bring a sound manager to life to stop it.
    if (SoundManager* sound = SoundManager::Existing()) sound->StopMusic();
}

void GameManager::AddPoint(int point) {
    currentPoint += point;
    if (UIManager* ui = uiManager.get()) ui->SetAngry(currentPoint, maxPoint);
    if (currentPoint < kHandOverPoint) return;
    // One hand-over per chapter: hits landing while the transition plays still show on the bar, but
    // must not replay it or queue a second boss-fight load.
    if (handOverStarted_) return;
    handOverStarted_ = true;
    ScreenTransition* transition = transitionAnimator.get();
    if (!transition) {
        OnTransitionEnd();
        return;
    }
    transition->gameObject().SetActive(true);
    // The overlay goes up behind the dark screen, so the wipe opens onto it and not back onto the
    // classroom; game time still runs until the wipe has finished.
    coveredListener_ = transition->onCovered.Add(*this, [this] { ShowLoadingScreen(); });
    transitionListener_ = transition->onTransitionEnd.Add(*this, [this] { OnTransitionEnd(); });
    transition->Play();
}

void GameManager::ShowLoadingScreen() {
    if (UIManager* ui = uiManager.get())
        if (LoadingCanvas* loading = ui->loadingCanvas.get()) loading->gameObject().SetActive(true);
}

void GameManager::OnTransitionEnd() {
    Time::timeScale(0);
    LoadingCanvas* loading = nullptr;
    if (UIManager* ui = uiManager.get()) loading = ui->loadingCanvas.get();
    if (loading) loading->gameObject().SetActive(true);  // already up if a wipe covered the screen
    asyncLoadBossFight = SceneManager::LoadSceneAsync("Boss Fighter " + std::to_string(currentChapter));
    if (asyncLoadBossFight) asyncLoadBossFight->allowSceneActivation = false;
    if (!asyncLoadBossFight) {
        // No such scene (the engine logged it): better a running chapter than a frozen overlay.
        Time::timeScale(1);
        if (loading) loading->gameObject().SetActive(false);
    } else if (loading) {
        loading->Load(asyncLoadBossFight);
    } else {
        // A scene without an overlay still has to reach the fight, and with the game running.
        Time::timeScale(1);
        asyncLoadBossFight->allowSceneActivation = true;
    }
    if (ScreenTransition* transition = transitionAnimator.get()) {
        transition->onCovered.Remove(coveredListener_);
        transition->onTransitionEnd.Remove(transitionListener_);
        transition->gameObject().SetActive(false);
    }
}

void GameManager::SubtractPoint(int point) {
    currentPoint = std::max(0, currentPoint - point);
    if (UIManager* ui = uiManager.get()) ui->SetAngry(currentPoint, maxPoint);
}
