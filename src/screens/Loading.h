#pragma once
// The boot screen: the game's name, its version and a bar that fills over 8 seconds while the
// main menu loads behind it. When the bar is full the launch advertisement shows if one is
// ready, and the menu comes up when it closes (or at once when there is none).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Loading : public Component {
public:
    static constexpr float kFillTime = 8.f;
    static constexpr int kFrameRate = 60;

    std::shared_ptr<AsyncOperation> asyncOperation;
    Ref<Image> loadingImage;
    Ref<Text> versionTxt;

    void Awake() override;
    // Lets the main menu replace the boot screen; the launch advertisement's close runs it.
    void CloseAds();

private:
    void OnFilled();
};
