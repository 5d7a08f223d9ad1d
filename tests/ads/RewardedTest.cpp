// Rewarded ads pay once, and only when watched to the end; no ad, a failed show or an early close
// pays nothing, and each ends with a new load.
#include "AdsFixture.h"
#include "platform/ui/Button.h"
#include "shell/Prefs.h"

namespace {

// Setup loads a rewarded ad that must run 15 seconds, and the tests ask for it, let simulated time
// pass and press close. Two counters tell a callback that ran from one that granted the reward.
// Loads sent are compared before and after, to see that the next ad was asked for. The final test
// goes through the chapter's coin button and reads the saved money instead.
class Rewarded : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Build("latency=0.2,reward=15");
        Load("MainMenu");
        Seconds(1);
    }
    void Ask() {
        Ads().ShowRewarded([this](bool granted) {
            ++calls;
            if (granted) ++paid;
        });
    }
    int calls = 0, paid = 0;
};

TEST_F(Rewarded, PaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        float watch;  // seconds before the player presses close
        int paid;
    };
    // The ad needs 15 seconds: 15.5 is just past the end and pays, 14 is a second short and does
    // not.
    for (const Case c : {Case{"to the end", 15.5f, 1}, Case{"closed at once", 0.1f, 0},
                         Case{"closed a second early", 14, 0}}) {
        SCOPED_TRACE(c.name);
        calls = paid = 0;
        ASSERT_TRUE(Ads().IsRewardedAdReady());
        const int loads = Loads("rewarded");
        Ask();
        ASSERT_TRUE(Player().playing());
        EXPECT_EQ(Player().kind(), HouseAdScreen::Kind::Rewarded);
        Seconds(c.watch);
        Player().Close();
        Seconds(0.5f);
        EXPECT_FALSE(Player().playing());
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(calls, c.paid) << "the callback runs only on a reward, with true";
        // An early close adds one load, a watched ad two.
        EXPECT_EQ(Loads("rewarded"), loads + 1 + c.paid) << "hidden (and reward) each ask for the next ad";
        // The next case needs a ready ad; a load takes 0.2 seconds, so one second is enough.
        Seconds(1);  // the next one loads
    }
    // Shows are counted, not rewards, so the two early closes count too.
    EXPECT_EQ(analytics->Count("SHOW_REWARDED"), 3);
}

TEST_F(Rewarded, ARewardIsPaidOnceEvenIfTheEventComesAgain) {
    Ask();
    Seconds(15.5f);
    Player().Close();
    Seconds(0.2f);
    Ads().CompleteReward();  // a second reward event finds the callback gone
    EXPECT_EQ(paid, 1);
}

TEST_F(Rewarded, NoAdOrAFailedShowPaysNothingAndLoadsAgain) {
    // The fixture is already up, so it goes down first and each case builds its own network.
    TearDown();
    for (const char* house : {"latency=0.2,fill=0", "latency=0.2,showfail=rewarded", "hang=rewarded"}) {
        SCOPED_TRACE(house);
        AdsTest::SetUp();
        calls = paid = 0;
        Build(house);
        Load("MainMenu");
        Seconds(1);
        int notices = 0;
        struct Notice : Component {
            int* n;
            void Heard() { ++*n; }
        };
        Notice& listener = GameObject::Create("Notice").AddComponent<Notice>();
        listener.n = &notices;
        Observer::Instance().AddObserver(ObserverKey::AdsNotReady, {listener, &Notice::Heard});
        const int loads = Loads("rewarded");
        Ask();
        Seconds(20);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(Player().playing());
        // With a hanging network no answer comes to start a retry, so the growth there comes from
        // the request itself.
        EXPECT_GT(Loads("rewarded"), loads) << "a new load was requested";
        // The notice means that no ad was ready when asked. In the showfail case one was loaded
        // and failed on showing, so none is sent.
        EXPECT_EQ(notices, std::string(house).find("showfail") == std::string::npos ? 1 : 0);
        TearDown();
    }
    // Leaves a fixture standing for the framework's own teardown after the test.
    AdsTest::SetUp();
}

TEST_F(Rewarded, ThePlusTwoHundredButtonPaysItsCoinsOnlyAfterTheWholeAd) {
    Load("Chapter 1");
    Seconds(1);
    UIManager& hud = *Find<UIManager>();
    const int before = Prefs::SAVE_MONEY();
    hud.add200CoinButton->Press();
    Seconds(1);
    Player().Close();  // too early: nothing
    // Waits as long as the coins' flight below, so an unchanged balance is not just coins still on
    // their way.
    Seconds(3);
    EXPECT_EQ(Prefs::SAVE_MONEY(), before);
    Seconds(1);
    hud.add200CoinButton->Press();
    PlayClosingAds(18);
    Seconds(3);  // the coins fly to the counter
    EXPECT_EQ(Prefs::SAVE_MONEY(), before + 200);
}

}  // namespace
