/*
 * Steps currentTutorialId through the page list: enabling shows the page it points at and stops
 * time, and each press either swaps pages and replays the pop, or restores time, hides the popup
 * and fires onFinished.
 */
#include "screens/PopupTutorial.h"

#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "shell/SoundManager.h"

void PopupTutorial::Awake() {
    BasePanel::Awake();
    if (Button* button = nextButton.get())
        button->onClick.AddListener([self = Ref<PopupTutorial>(this)] {
            if (PopupTutorial* popup = self.get()) popup->OnNextButtonClick();
        });
}

void PopupTutorial::ShowPage(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(tutorial.size())) return;
    if (GameObject* page = tutorial[static_cast<size_t>(index)].get()) page->SetActive(on);
}

void PopupTutorial::OnEnable() {
    BasePanel::OnEnable();
    ShowPage(currentTutorialId, true);
    Time::timeScale(0);
}

void PopupTutorial::OnNextButtonClick() {
    SoundManager::Instance().Click();
    // The size is made signed so an empty list compares 0 with -1 and closes at once; with three
    // pages, ids 0 and 1 turn and 2 closes.
    if (currentTutorialId < static_cast<int>(tutorial.size()) - 1) {
        ShowPage(currentTutorialId, false);
        ++currentTutorialId;
        ShowPage(currentTutorialId, true);
        Pop();
        return;
    }
    Time::timeScale(1);
    gameObject().SetActive(false);
    onFinished.Invoke();
}

void PopupTutorial::Pop() {
    Transform* t = main.get();
    if (!t) return;
    if (Button* b = nextButton.get()) b->interactable(false);
    t->localScale(Vector3(kPopStartScale));
    Tweens::Kill(*t);
    // The time scale is 0 here, so the tween has to run on unscaled time or the button would stay
    // disabled.
    Tweens::Scale(*t, 1.f, kPopTime).SetEase(tweenType).SetUpdate(true).OnComplete([button = nextButton] {
        if (Button* b = button.get()) b->interactable(true);
    });
}
