#pragma once
// The tutorial's pages: shown on a player's first chapter, one page at a time with game time
// stopped. Next turns the page (popping it in, the button resting meanwhile); on the last page it
// closes the popup and hands over to the in-game steps (onFinished, wired by the scene to the
// tutorial).
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/UiEvent.h"
#include "screens/BasePanel.h"

class PopupTutorial : public BasePanel {
public:
    Ref<Button> nextButton;
    std::vector<Ref<GameObject>> tutorial;  // the pages
    int currentTutorialId = 0;
    UiEvent<> onFinished;  // the tutorial's StartShowTutorial

    void Awake() override;
    void OnEnable() override;
    void OnNextButtonClick();
    void Pop();

private:
    void ShowPage(int index, bool on);
};
