#pragma once
// Stand-in for the boss fight's two popups until the game's own victory and defeat popups take
// their place: shown by activating it, it pauses the game. The victory panel leads to the next
// chapter (1 to 2, 2 back to 1), a replay or the start scene; the defeat panel revives everyone for
// a rewarded advertisement, or goes back to the start scene.
#include "screens/BasePanel.h"

class FightResultPanel : public BasePanel {
public:
    bool victory = false;
    Ref<Button> nextButton, replayButton, homeButton, reviveAllButton;

    void Awake() override;
    void OnEnable() override;

    void OnNextButtonClick();
    void OnReplayButtonClick();
    void OnHomeButtonClick();
    void OnReviveAllButtonClick();

    // The chapter after `chapter`: 1 to 2, 2 back to 1.
    static int NextChapter(int chapter);

private:
    void Leave(int chapter);
};
