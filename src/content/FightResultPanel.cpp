/*
 * Runs the end-of-fight panel: enabling it plays the result's sound and freezes game time, and its
 * buttons lead to another scene or back into the fight. Time scale is global, so each way out sets
 * it back to 1. Leaving for a chapter also records that chapter in GameManager before the scene
 * loads.
 */
#include "content/FightResultPanel.h"

#include <string>

#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1UI.h"
#include "classroom/GameManager.h"
#include "content/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/AdService.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {
// Connects a button to a member function and skips a button that is not set. The listener holds a
// Ref and checks it on each click, so a click after the panel is gone does nothing.
template <class F>
void Wire(const Ref<Button>& button, FightResultPanel* panel, F handler) {
    if (Button* b = button.get())
        b->onClick.AddListener([self = Ref<FightResultPanel>(panel), handler] {
            if (FightResultPanel* p = self.get()) (p->*handler)();
        });
}
}  // namespace

void FightResultPanel::Awake() {
    BasePanel::Awake();
    Wire(nextButton, this, &FightResultPanel::OnNextButtonClick);
    Wire(replayButton, this, &FightResultPanel::OnReplayButtonClick);
    Wire(homeButton, this, &FightResultPanel::OnHomeButtonClick);
    Wire(reviveAllButton, this, &FightResultPanel::OnReviveAllButtonClick);
}

void FightResultPanel::OnEnable() {
    SoundManager::Instance().PlaySoundFx(victory ? StringConst::SOUND_WIN : StringConst::SOUND_LOSE);
    Time::timeScale(0);
    BasePanel::OnEnable();
}

// The test is on the following number: 2 + 1 reaches 3 and wraps to 1, and so does any higher
// chapter.
int FightResultPanel::NextChapter(int chapter) {
    return chapter + 1 >= 3 ? 1 : chapter + 1;
}

void FightResultPanel::Leave(int chapter) {
    SoundManager::Instance().Click();
    // Without this the next scene would start frozen.
    Time::timeScale(1);
    GameManager::currentChapter = chapter;
    const std::string name = "Chapter " + std::to_string(chapter);
    // A chapter with no registered scene falls back to the start scene.
    SceneManager::LoadScene(SceneManager::HasScene(name) ? name : std::string(DefaultStartScene()));
}

void FightResultPanel::OnNextButtonClick() {
    Leave(NextChapter(GameManager::currentChapter));
}

void FightResultPanel::OnReplayButtonClick() {
    Leave(GameManager::currentChapter);
}

void FightResultPanel::OnHomeButtonClick() {
    SoundManager::Instance().Click();
    Time::timeScale(1);
    SceneManager::LoadScene(SceneManager::HasScene("MainMenu") ? std::string("MainMenu")
                                                               : std::string(DefaultStartScene()));
}

void FightResultPanel::OnReviveAllButtonClick() {
    SoundManager::Instance().Click();
    // The answer may come after the panel is gone, hence the Ref. Without a reward the panel stays
    // up and the game stays paused, so another button can still be chosen.
    IAdService::ins().ShowRewarded([self = Ref<FightResultPanel>(this)](bool rewarded) {
        FightResultPanel* p = self.get();
        if (!rewarded || !p) return;
        Time::timeScale(1);
        p->gameObject().SetActive(false);
        BF1GameManager& gm = BF1GameManager::Instance();
        if (BF1UI* hud = gm.ui()) hud->ResetStudentStateUI();
        gm.ReviveAll();
    });
}
