#pragma once
// The chapter controller: the teacher's anger meter and the hand-over to the boss fight when it
// reaches 200. Starts the chapter's music, and holds the number of the chapter being played, which
// the rest of the game reads.
#include <memory>
#include <string_view>

#include "platform/core/SceneManager.h"
#include "shell/ChapterNumber.h"
#include "shell/GameSingleton.h"
#include "shell/StringConst.h"

class ScreenTransition;
class UIManager;

class GameManager : public GameSingleton<GameManager> {
public:
    static constexpr int kHandOverPoint = 200;  // the boss fight starts here, whatever maxPoint says

    // 1 to 4; outlives scenes. Kept in the shell, where the menu and the popups set it too.
    static inline int& currentChapter = ChapterNumber::current;

    int maxPoint = 200;  // the anger bar's full value; only shown
    Ref<UIManager> uiManager;
    int currentPoint = 0;
    Ref<ScreenTransition> transitionAnimator;  // its object stays inactive until the hand-over
    std::shared_ptr<AsyncOperation> asyncLoadBossFight;
    std::string_view music = StringConst::SOUND_BGM_GAME;  // the chapter's track, started with the chapter

    void Start() override;
    void OnDestroy() override;

    void AddPoint(int point);
    void SubtractPoint(int point);

    // True from the moment the points first reached 200.
    bool handOverStarted() const { return handOverStarted_; }

private:
    void ShowLoadingScreen();
    void OnTransitionEnd();

    bool handOverStarted_ = false;
    int coveredListener_ = 0;
    int transitionListener_ = 0;
};
