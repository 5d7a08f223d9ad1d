#include "screens/BasePanel.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundManager.h"

void BasePanel::Awake() {
    if (type != UIType::NONE)
        if (auto* rect = GetComponent<RectTransform>()) {
            // The layouts leave the anchors to the designer; a stretched panel must cover its
            // parent whatever they are, so the anchors go to the corners as well.
            rect->Stretch({0, 0}, {0, 0});
        }
    if (Button* button = closeButton.get())
        button->onClick.AddListener([self = Ref<BasePanel>(this)] {
            if (BasePanel* panel = self.get()) panel->OnCloseButtonClick();
        });
}

void BasePanel::OnEnable() {
    PopIn();
}

void BasePanel::PopIn() {
    Transform* t = main.get();
    if (!t) return;
    t->localScale(Vector3(kPopStartScale));
    Tweens::Kill(*t);  // a panel shown again mid pop-in starts over rather than fighting itself
    Tweens::Scale(*t, 1.f, kPopTime).SetEase(tweenType).SetUpdate(true);
}

void BasePanel::OnCloseButtonClick() {
    SoundManager::Instance().Click();
}
