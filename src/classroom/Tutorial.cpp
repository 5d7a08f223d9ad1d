/*
 * Leads the player through four lit controls under a dimmed screen. Everything starts dark, and
 * the pages open only while the tutorial is not yet saved as done. StartShowTutorial lights the
 * first control; NextTutorial then swaps one light for the next, with tutorialProcess as the step,
 * until the throw ends the dimming and is saved.
 */
#include "classroom/Tutorial.h"

#include "platform/core/Time.h"
#include "screens/PopupTutorial.h"
#include "shell/Prefs.h"

void Tutorial::Enable(const Ref<TutorialHighlight>& marker, bool on) {
    if (TutorialHighlight* m = marker.get()) m->enabled(on);
}

void Tutorial::EnableOverlay(bool on) {
    overlayOn_ = on;
    ApplyOverlay();
}

void Tutorial::ApplyOverlay() {
    TutorialOverlay* o = tutFadeImage.get();
    if (!o) return;
    // overlayOn_ keeps the wish for dimming through a pause, so LateUpdate brings it back by
    // itself once timeScale is above 0 again.
    const bool shown = overlayOn_ && Time::timeScale() > 0;
    if (o->gameObject().activeSelf() != shown) o->gameObject().SetActive(shown);
}

void Tutorial::LateUpdate() {
    ApplyOverlay();
}

void Tutorial::Awake() {
    GameSingleton::Awake();
    // Everything starts dark whatever the scene left switched on.
    Enable(actionHighlight, false);
    Enable(actionItemHighlight, false);
    Enable(closeHighlight, false);
    Enable(throwItemHighlight, false);
    EnableOverlay(false);
}

void Tutorial::Start() {
    if (Prefs::Save_Complete_Tutorial()) return;
    if (PopupTutorial* popup = popupTutorial.get()) popup->gameObject().SetActive(true);
}

void Tutorial::StartShowTutorial() {
    tutorialProcess = 1;
    Enable(actionHighlight, true);
    EnableOverlay(true);
}

void Tutorial::NextTutorial() {
    switch (tutorialProcess) {
        case 1:
            Enable(actionHighlight, false);
            Enable(actionItemHighlight, true);
            tutorialProcess = 2;
            break;
        case 2:
            Enable(actionItemHighlight, false);
            Enable(closeHighlight, true);
            tutorialProcess = 3;
            break;
        case 3:
            Enable(closeHighlight, false);
            Enable(throwItemHighlight, true);
            tutorialProcess = 4;
            break;
        // The step stays at 4, so a further call repeats the switching off and the save and lights
        // nothing.
        case 4:
            Enable(throwItemHighlight, false);
            EnableOverlay(false);
            Prefs::Save_Complete_Tutorial(true);
            break;
        default:
            break;
    }
}
