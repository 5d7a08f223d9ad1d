// The interstitial countdown: its length, the five-second warning and the ad-break panel in the
// chapters, the request at zero, and what restarts it.
#include "AdsFixture.h"

namespace {

// Notes the game time of every "5SecRemaining".
class WarningLog : public Component {
public:
    std::vector<double> at;
    void Heard() { at.push_back(Time::time()); }
};

// The tests play frame by frame through Run, which samples the HUD and the ad screen after each
// frame, while WarningLog hears the warning through the observer. Loading "Chapter 9" starts a
// count by itself; the other scenes start theirs with AutoShowInter(true).
class Countdown : public AdsTest {
protected:
    // Records every "5SecRemaining" and every new countdown text from now on.
    void Watch() {
        log = &GameObject::Create("WarningLog").AddComponent<WarningLog>();
        Observer::Instance().AddObserver(ObserverKey::_5SecRemaining, {*log, &WarningLog::Heard});
    }
    // Valid only after Watch, which creates the log; until then the pointer is null.
    std::vector<double>& warnings() { return log->at; }
    // Runs whole frames at 60 a second, so 25.5 seconds are 1530 frames. A text that stands for a
    // second is noted once, since only a change from the last one is added.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            if (UIManager* ui = Find<UIManager>(); ui && ui->adsBreakText) {
                const std::string& t = ui->adsBreakText->text();
                if (!t.empty() && (texts.empty() || texts.back() != t)) texts.push_back(t);
            }
            // Zero means that no ad has been seen yet, so only the first frame with an ad up sets
            // the time.
            if (Player().playing() && !shownAt) shownAt = Time::time();
        }
    }
    WarningLog* log = nullptr;
    std::vector<std::string> texts;
    double shownAt = 0;
};

TEST_F(Countdown, ChapterPacing) {
    struct Case {
        int timeShowAds;
        int warnings;         // "5SecRemaining" posts
        size_t hudTexts;      // distinct countdown texts the HUD showed
        double interstitial;  // game time it comes up, roughly
    };
    // A count of 30 warns with 5 left, at 25 seconds, and shows 00:05 down to 00:00, six texts. A
    // count of 4 starts below the warning and shows 00:03 to 00:00, four texts. Zero and negative
    // lengths ask for the ad at once and write nothing.
    for (const Case c : {Case{30, 1, 6, 30.0}, Case{4, 0, 4, 4.0}, Case{0, 0, 0, 0.0}, Case{-3, 0, 0, 0.0}}) {
        SCOPED_TRACE(c.timeShowAds);
        TearDown();
        SetUp();
        // These members belong to the test object, which TearDown and SetUp do not replace, so
        // they would carry over from the row before.
        texts.clear();
        shownAt = 0;
        Build();
        // The length is read when a count starts, so it has to be set before the chapter is
        // loaded.
        Ads().timeShowAds = c.timeShowAds;
        Seconds(1);  // the interstitial loads while the main menu is up
        Load("Chapter 9");
        const double start = Time::time();
        Watch();
        // The clamp turns -3 into a run of half a second; the added half second leaves room for
        // the ad to appear after zero.
        Run(static_cast<float>(std::max(c.timeShowAds, 0)) + 0.5f);
        ASSERT_EQ(warnings().size(), static_cast<size_t>(c.warnings));
        if (c.warnings) {
            EXPECT_NEAR(warnings()[0] - start, c.timeShowAds - 5, 0.05);
        }
        EXPECT_EQ(texts.size(), c.hudTexts);
        if (c.hudTexts) {
            EXPECT_EQ(texts.back(), "ADS IN: 00:00");
            EXPECT_EQ(texts.front(), c.hudTexts == 6 ? "ADS IN: 00:05" : "ADS IN: 00:03");
        }
        EXPECT_FALSE(Find<UIManager>()->adsBreakObject->activeSelf()) << "hidden at 0";
        ASSERT_TRUE(Player().playing());
        EXPECT_EQ(Player().kind(), HouseAdScreen::Kind::Interstitial);
        EXPECT_NEAR(shownAt - start, c.interstitial, 0.1);
        EXPECT_EQ(analytics->Count("SHOW_INTER"), 1);
    }
}

TEST_F(Countdown, TheWarningOpensTheAdBreakPanel) {
    Build();
    Load("Chapter 9");
    // At 25.5 seconds the count of 30 stands in the middle of its 00:05 second.
    Run(25.5f);
    EXPECT_TRUE(Find<UIManager>()->adsBreakObject->activeSelf());
    EXPECT_EQ(Find<UIManager>()->adsBreakText->text(), "ADS IN: 00:05");
}

TEST_F(Countdown, BossFightShowsNoPanelButStillAsks) {
    Build();
    Seconds(1);
    Load("Boss Fighter 9");
    // Eight seconds is longer than the warning's five, so in a chapter this count would post one;
    // the empty log shows that the scene holds it back.
    Ads().timeShowAds = 8;
    Ads().AutoShowInter(true);
    Watch();
    Run(9);
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(Player().playing()) << "the interstitial is requested at 0";
}

TEST_F(Countdown, MainMenuEndsSilentlyAndTheNextRequestShows) {
    Build();
    Seconds(1);
    Load("MainMenu");
    Ads().timeShowAds = 5;
    Ads().AutoShowInter(true);
    Run(6);
    EXPECT_FALSE(Player().playing());
    EXPECT_TRUE(Ads().canShowInter);
    bool continued = false;
    Ads().ShowInterstitial([&] { continued = true; });  // the Home button of a popup
    EXPECT_TRUE(Player().playing());
    EXPECT_FALSE(continued) << "the caller goes on when the ad closes";
    // Seven seconds are enough to close the interstitial but not the native ad after it, which the
    // next six seconds close.
    PlayClosingAds(7);
    ASSERT_TRUE(Player().playing()) << "the native full-screen ad follows the interstitial";
    EXPECT_EQ(Player().kind(), HouseAdScreen::Kind::NativeFull);
    EXPECT_EQ(Time::timeScale(), 0) << "and pauses the game";
    EXPECT_FALSE(continued);
    PlayClosingAds(6);
    EXPECT_TRUE(continued);
    EXPECT_EQ(Time::timeScale(), 1);
}

// A request during the count runs its continuation at once, without an ad, and neither restarts
// nor stops the count.
TEST_F(Countdown, HomeDuringTheCountdownShowsNothingAndKeepsCounting) {
    Build();
    Seconds(1);
    Load("Chapter 9");
    Run(10);
    const int before = Ads().remainingTime;
    bool continued = false;
    Ads().ShowInterstitial([&] { continued = true; });
    EXPECT_TRUE(continued);
    EXPECT_FALSE(Player().playing());
    Run(3);
    EXPECT_EQ(Ads().remainingTime, before - 3);
}

TEST_F(Countdown, ShowingRestartsTheCountAtTheShowAndNewLengthsWaitForTheNextStart) {
    Build();
    Seconds(1);
    Load("Chapter 9");
    Run(30.2f);
    ASSERT_TRUE(Player().playing());
    EXPECT_EQ(Ads().remainingTime, 30) << "restarted when shown, while the ad is still up";
    Ads().timeShowAds = 12;  // as the remote configuration would
    Run(2);
    // The ad does not stop the count: 2.2 seconds after the restart, two whole seconds are gone
    // from the old length of 30.
    EXPECT_EQ(Ads().remainingTime, 28);
    Ads().AutoShowInter(true);
    EXPECT_EQ(Ads().remainingTime, 12);
}

TEST_F(Countdown, StandsStillWhileTheGameIsPaused) {
    Build();
    Load("Chapter 9");
    Run(3);
    const int left = Ads().remainingTime;
    Time::timeScale(0);
    Run(5);
    EXPECT_EQ(Ads().remainingTime, left);
    // The time scale is global, so it is put back before the test ends.
    Time::timeScale(1);
}

}  // namespace
