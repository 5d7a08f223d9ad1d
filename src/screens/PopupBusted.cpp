#include "screens/PopupBusted.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "shell/SoundManager.h"

void PopupBusted::Awake() {
    BasePanel::Awake();
    if (Button* button = continueButton.get())
        button->onClick.AddListener([self = Ref<PopupBusted>(this)] {
            if (PopupBusted* popup = self.get()) popup->OnContinueButtonClick();
        });
}

void PopupBusted::OnEnable() {
    BasePanel::OnEnable();
    Time::timeScale(0);
}

void PopupBusted::OnContinueButtonClick() {
    SoundManager::Instance().Click();
    Time::timeScale(1);
    gameObject().SetActive(false);
}
