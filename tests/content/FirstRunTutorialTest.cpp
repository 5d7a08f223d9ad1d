// A first-time player's chapter: the tutorial pages with the game paused, then the dimmed screen
// with one control lit at a time (the item panel's tab, its first row, the tab again, the throw
// button), saved as done after the throw and never shown again.
#include "ChapterFixture.h"
#include "classroom/Tutorial.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TutorialHighlight.h"
#include "platform/ui/TutorialOverlay.h"
#include "screens/PopupBusted.h"
#include "screens/PopupTutorial.h"
#include "shell/Prefs.h"

namespace {

class FirstRun : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        Prefs::Save_Complete_Tutorial(false);
        Load("Chapter 1");
        QuietClass();
        Frames(1);
    }
    Tutorial& Tut() { return *Find<Tutorial>(); }
    PopupTutorial& Pages() { return *Tut().popupTutorial; }
    bool Dimmed() { return Tut().tutFadeImage->gameObject().activeSelf(); }
    // The markers lit right now, by the tutorial's names for them.
    std::string Lit() {
        Tutorial& t = Tut();
        std::string out;
        auto add = [&](const Ref<TutorialHighlight>& m, const char* name) {
            if (m && m->enabled()) out += out.empty() ? name : std::string(" ") + name;
        };
        add(t.actionHighlight, "open");
        add(t.actionItemHighlight, "item");
        add(t.closeHighlight, "close");
        add(t.throwItemHighlight, "throw");
        return out;
    }
    // Reads every page with the Next button, waiting out each page's pop-in.
    void ReadThePages() {
        for (size_t i = 0; i < Pages().tutorial.size(); ++i) {
            Pages().nextButton->Press();
            Seconds(0.45f);
        }
    }
};

TEST_F(FirstRun, ThePagesPauseTheGameAndTurnOnlyWhenThePageHasPoppedIn) {
    PopupTutorial& pages = Pages();
    ASSERT_TRUE(pages.gameObject().activeSelf());
    ASSERT_GE(pages.tutorial.size(), 2u);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(pages.tutorial[0]->activeSelf());
    EXPECT_FALSE(pages.tutorial[1]->activeSelf());
    EXPECT_EQ(Lit(), "");
    EXPECT_FALSE(Dimmed());

    Seconds(0.45f);
    pages.nextButton->Press();
    EXPECT_EQ(pages.currentTutorialId, 1);
    EXPECT_FALSE(pages.tutorial[0]->activeSelf());
    EXPECT_TRUE(pages.tutorial[1]->activeSelf());
    EXPECT_FALSE(pages.nextButton->interactable()) << "the new page is popping in";
    pages.nextButton->Press();
    EXPECT_EQ(pages.currentTutorialId, 1) << "a press during the pop-in is ignored";
    Seconds(0.45f);  // the pop-in runs on real time with the game paused
    EXPECT_TRUE(pages.nextButton->interactable());
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(FirstRun, OneControlIsLitAtATimeUntilTheThrowSavesTheTutorial) {
    ReadThePages();
    EXPECT_FALSE(Pages().gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(Lit(), "open");
    EXPECT_EQ(Tut().tutorialProcess, 1);
    EXPECT_EQ(Tut().actionItemHighlight.get(), ItemPanel().rows().front()->highlight.get())
        << "the panel hands its first row to the tutorial";

    TogglePanel();
    EXPECT_EQ(Lit(), "item");
    ItemPanel().rows().front()->useButton->Press();
    EXPECT_EQ(Lit(), "close");
    TogglePanel();
    EXPECT_EQ(Lit(), "throw");
    EXPECT_FALSE(Prefs::Save_Complete_Tutorial()) << "saved only after the throw";
    Look(YawToTeacher() + 180, 5);  // away from her, so the throw is all that happens
    Frames(1);
    Throw();
    EXPECT_EQ(Lit(), "");
    EXPECT_FALSE(Dimmed());
    EXPECT_TRUE(Prefs::Save_Complete_Tutorial());
    EXPECT_EQ(Tut().tutorialProcess, 4);

    // The next chapter is a returning player's: no pages, no dimming, nothing lit.
    Load("Chapter 2");
    QuietClass();
    Frames(1);
    EXPECT_FALSE(Pages().gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    TakeFromPanel();
    EXPECT_EQ(Tut().tutorialProcess, 1) << "nobody calls on a finished tutorial";
    EXPECT_EQ(Lit(), "");
    EXPECT_FALSE(Dimmed());
}

TEST_F(FirstRun, ClosingThePanelWithoutAnItemStillStepsOnAndOnlyTheLitControlTakesTouches) {
    ReadThePages();
    TogglePanel();
    ASSERT_EQ(Lit(), "item");
    TogglePanel();  // closed without using the first row
    EXPECT_EQ(Lit(), "close") << "a step on all the same";
    EXPECT_EQ(Tut().tutorialProcess, 3);
    // The dimming swallows touches everywhere but round the lit tab.
    const TutorialOverlay& dim = *Tut().tutFadeImage;
    const Rect thrower = Tut().throwItemHighlight->targetRect()->GetScreenRect();
    const Rect tab = ItemPanel().actionButton->gameObject().GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FALSE(dim.BlocksScreenPoint(tab.center()));
    EXPECT_TRUE(dim.BlocksScreenPoint(thrower.center()));
}

TEST_F(FirstRun, APopupThatPausesTheGameIsNotLeftUnderTheDimming) {
    ReadThePages();
    ASSERT_TRUE(Dimmed());
    PopupBusted& busted = *GameManager::Instance().uiManager->popupBusted;
    busted.gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(Dimmed()) << "its Continue button must be reachable";
    busted.continueButton->Press();
    Frames(1);
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(Lit(), "open") << "the step is where it was";
}

TEST_F(FirstRun, LeavingBeforeTheEndShowsThePagesAgainFromTheFirst) {
    ReadThePages();
    TogglePanel();
    Load("Chapter 1");
    QuietClass();
    Frames(1);
    EXPECT_FALSE(Prefs::Save_Complete_Tutorial());
    EXPECT_TRUE(Pages().gameObject().activeSelf());
    EXPECT_EQ(Pages().currentTutorialId, 0);
    EXPECT_TRUE(Pages().tutorial[0]->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
