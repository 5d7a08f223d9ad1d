#pragma once
// The first chapter a player enters teaches the four moves of a prank: open the item panel, pick
// an item, close the panel, throw. First the tutorial pages; when they close, the screen dims and
// one control at a time stays lit and usable, the next one lit as soon as it has been used. After
// the throw the tutorial is saved as done and no chapter shows it again.
#include "platform/core/GameObject.h"
#include "platform/ui/TutorialHighlight.h"
#include "platform/ui/TutorialOverlay.h"
#include "shell/GameSingleton.h"

class PopupTutorial;

class Tutorial : public GameSingleton<Tutorial> {
public:
    Ref<TutorialHighlight> actionHighlight;      // the button that opens the item panel
    Ref<TutorialHighlight> actionItemHighlight;  // the panel's first row; set by the panel
    Ref<TutorialHighlight> closeHighlight;       // the control that closes the panel
    Ref<TutorialHighlight> throwItemHighlight;   // the throw button
    Ref<TutorialOverlay> tutFadeImage;           // enabled with its object
    int tutorialProcess = 1;
    Ref<PopupTutorial> popupTutorial;

    void Awake() override;
    void Start() override;
    // A popup that pauses the game (the busted notice after a throw that was seen) lies under the
    // dimming: the dimming steps aside until the game runs again, so the popup can be closed.
    void LateUpdate() override;

    // The pages have been read: light the first control.
    void StartShowTutorial();
    // The lit control has been used: light the next one; after the throw, save the tutorial as done.
    void NextTutorial();

private:
    static void Enable(const Ref<TutorialHighlight>& marker, bool on);
    void EnableOverlay(bool on);
    void ApplyOverlay();

    bool overlayOn_ = false;
};
