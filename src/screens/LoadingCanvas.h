#pragma once
// The loading overlay of every scene change: the caller activates it and starts the next scene's
// load with activation held back; the bar fills over 2 seconds of real time (so it runs while the
// game is paused), then the overlay waits for the load, sets the time scale back to 1 and lets the
// new scene replace this one.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LoadingCanvas : public Component {
public:
    static constexpr float kFillTime = 2.f;
    static constexpr float kReadyProgress = 0.9f;  // loaded, waiting for activation

    Ref<Image> progress;
    Ref<Text> versionText;

    void Awake() override;
    void Load(std::shared_ptr<AsyncOperation> operation);

private:
    Routine IEActivateWhenReady(std::shared_ptr<AsyncOperation> operation);
};
