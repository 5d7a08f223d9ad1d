#pragma once
// Base of every panel: a scene object shown by activating it and hidden by deactivating it. It pops
// in on real time (panels open while the game is paused), may stretch over its parent, and wires an
// optional close button.
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"

class LoadingCanvas;

enum class UIType : int32_t { NONE = 0, Busted = 1 };

class BasePanel : public Component {
public:
    static constexpr float kPopStartScale = 0.4f;
    static constexpr float kPopTime = 0.4f;

    BasePanel() : tweenType(Ease::OutBack) {}

    Ref<Transform> main;  // what pops in; may be absent
    Ease tweenType;
    Ref<Button> closeButton;
    UIType type = UIType::NONE;  // anything but NONE fills the parent
    Ref<LoadingCanvas> loadingCanvas;

    // Creation step, once. Overrides call it first.
    void Awake() override;
    // Show step, each time the panel is shown: the pop-in. Overrides call it where they pop.
    void OnEnable() override;
    // Base: the click sound only; it does not hide the panel.
    virtual void OnCloseButtonClick();

protected:
    void PopIn();
};
