#include "screens/LoadingCanvas.h"

#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "screens/AppVersion.h"

void LoadingCanvas::Awake() {
    if (Text* t = versionText.get()) t->text(AppVersion::Get());
}

void LoadingCanvas::Load(std::shared_ptr<AsyncOperation> operation) {
    // An unknown scene gives no operation: there is nothing to wait for, and the game stays where it is.
    if (!operation) return;
    Image* bar = progress.get();
    if (!bar) {
        StartCoroutine(IEActivateWhenReady(std::move(operation)));
        return;
    }
    bar->fillAmount(0);
    Tweens::Kill(*bar);  // a second load restarts the bar instead of racing the first
    UiTweens::FillAmount(*bar, 1.f, kFillTime)
        .SetUpdate(true)
        .OnComplete([self = Ref<LoadingCanvas>(this), op = std::move(operation)] {
            if (LoadingCanvas* canvas = self.get()) canvas->StartCoroutine(canvas->IEActivateWhenReady(op));
        });
}

Routine LoadingCanvas::IEActivateWhenReady(std::shared_ptr<AsyncOperation> operation) {
    co_await WaitUntil([op = operation.get()] { return op->progress() >= kReadyProgress; });
    Time::timeScale(1);
    operation->allowSceneActivation = true;
}
