/*
 * Freezes the game on victory and offers the way on. NextChapter decides both which controls
 * OnEnable shows and where the next button leads, with 0 meaning that no chapter is left. Next and
 * replay meet in LoadChapter, which clears the banner and the pause before starting the load.
 */
#include "screens/PopupGameOver.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "screens/ButtonHandler.h"
#include "screens/ReturnHome.h"
#include "screens/SceneFlow.h"
#include "shell/AdService.h"
#include "shell/ChapterNumber.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {
void ShowIf(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}
void ShowIf(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->gameObject().SetActive(on);
}
}  // namespace

int PopupGameOver::NextChapter(int chapter) {
    // A number below the range starts at the first chapter; the last one, or anything above it,
    // gives 0.
    if (chapter < ChapterNumber::kFirst) return ChapterNumber::kFirst;
    return chapter >= ChapterNumber::kLast ? 0 : chapter + 1;
}

void PopupGameOver::Awake() {
    BasePanel::Awake();
    WireButton(replayButton.get(), *this, &PopupGameOver::OnReplayButtonClick);
    WireButton(nextButton.get(), *this, &PopupGameOver::OnNextButtonClick);
    WireButton(homeButton.get(), *this, &PopupGameOver::OnHomeButtonClick);
}

void PopupGameOver::OnEnable() {
    IAdService::ins().ShowMrec();
    SoundManager::Instance().PlaySoundFx(StringConst::SOUND_WIN);
    Time::timeScale(0);
    BasePanel::OnEnable();
    Analytics::Current().LogEvent("LEVEL_1_WIN");  // the same name in every chapter
    // Before the last chapter the way on is the next one; after it there is only a replay.
    const bool last = NextChapter(ChapterNumber::current) == 0;
    // Each pair is set both ways, so a popup enabled again after another chapter shows no
    // leftovers.
    ShowIf(contentContinue, !last);
    ShowIf(endContent, last);
    ShowIf(nextButton, !last);
    ShowIf(replayButton, last);
}

void PopupGameOver::OnNextButtonClick() {
    const int next = NextChapter(ChapterNumber::current);
    // The button is hidden after the last chapter, but a call that arrives anyway goes home
    // instead of loading chapter 0.
    if (next == 0) {
        ReturnHome::FromPopup(loadingCanvas.get());
        return;
    }
    LoadChapter(next);
}

void PopupGameOver::OnReplayButtonClick() {
    LoadChapter(ChapterNumber::current);
}

void PopupGameOver::OnHomeButtonClick() {
    ReturnHome::FromPopup(loadingCanvas.get());
}

void PopupGameOver::LoadChapter(int chapter) {
    IAdService::ins().HideMrec();
    SoundManager::Instance().Click();
    // OnEnable stopped the clock, so it must run again for the chapter about to start.
    Time::timeScale(1);
    // OnEnable and both chapter buttons read this number, so it has to name the chapter being
    // entered.
    ChapterNumber::current = chapter;
    Analytics::Current().LogEvent("ENTER_LEVEL_" + std::to_string(chapter));
    SceneFlow::LoadBehind(loadingCanvas.get(), SceneFlow::ChapterSceneName(chapter));
    // No callback is passed: the chapter load is already under way and does not wait for the
    // advertisement.
    IAdService::ins().ShowInterstitial(nullptr);
}
