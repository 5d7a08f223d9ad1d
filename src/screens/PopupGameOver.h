#pragma once
// The victory screen after the boss fight: on to the next chapter (after the last one, back to
// the menu), the same chapter again, or home.
#include "platform/core/GameObject.h"
#include "screens/BasePanel.h"

class PopupGameOver : public BasePanel {
public:
    Ref<Button> replayButton, nextButton, homeButton;
    Ref<GameObject> contentContinue;  // "on to the next chapter"
    Ref<GameObject> endContent;       // "every chapter done"

    void Awake() override;
    void OnEnable() override;
    void OnNextButtonClick();
    void OnReplayButtonClick();
    void OnHomeButtonClick();

    // The chapter after `chapter`, or 0 when it was the last one.
    static int NextChapter(int chapter);

private:
    void LoadChapter(int chapter);
};
