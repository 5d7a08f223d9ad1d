#include "screens/Loading.h"

#include <string>

#include "platform/render/Application.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UiTweens.h"
#include "screens/AppVersion.h"
#include "screens/SceneFlow.h"
#include "shell/AdService.h"

void Loading::Awake() {
    Application::targetFrameRate(kFrameRate);
    asyncOperation = SceneManager::LoadSceneAsync(SceneFlow::kMainMenu);
    if (asyncOperation) asyncOperation->allowSceneActivation = false;
    // Like the loading overlay: no version from the platform, no "v" on its own.
    if (Text* t = versionTxt.get())
        t->text(AppVersion::Get().empty() ? std::string() : "v" + AppVersion::Get());
    Image* bar = loadingImage.get();
    if (!bar) {
        OnFilled();
        return;
    }
    UiTweens::FillAmount(*bar, 1.f, kFillTime).SetEase(Ease::Linear).OnComplete([self = Ref<Loading>(this)] {
        if (Loading* l = self.get()) l->OnFilled();
    });
}

void Loading::OnFilled() {
    IAdService& ads = IAdService::ins();
    if (ads.IsAdAvailable()) {
        // The advertisement may close after this screen is gone; the menu's load outlives it.
        ads.onShowOpenAds = [self = Ref<Loading>(this)] {
            if (Loading* l = self.get()) l->CloseAds();
        };
        ads.ShowAppOpenAd();
        return;
    }
    CloseAds();
}

void Loading::CloseAds() {
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}
