// The bot plays the real scenes headless, through the input feed only, and its report is checked
// against what the game itself counted.
#include "autoplay/AutoPlayer.h"
#include "bossfight/BF1Boss.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1Student.h"
#include "content/ScreensFixture.h"
#include "shell/Prefs.h"

namespace {

class Autoplay : public ScreensTest {
protected:
    AutoPlayer& Bot(AutoplayLevel level, unsigned seed) {
        Random::InitState(seed);
        return engine->AddSystem<AutoPlayer>(AutoplaySkill::For(level), seed);
    }
    // A fresh game on fresh saved settings, as a second run of the program would be.
    void Restart() {
        TearDown();
        SetUp();
    }
    // The bot in chapter 1 for `seconds` of game time; the report of that span.
    AutoplayReport PlayChapter(AutoplayLevel level, unsigned seed, float seconds) {
        AutoPlayer& bot = Bot(level, seed);
        Load("Chapter 1");
        Seconds(seconds);
        return bot.Report();
    }
};

TEST_F(Autoplay, FromTheBootScreenThroughTheLessonIntoAChapterWhereItScores) {
    Prefs::Save_Complete_Tutorial(false);  // a first run: the lesson's pages and lit controls
    AutoPlayer& bot = Bot(AutoplayLevel::Average, 5);
    Load(DefaultStartScene());
    ASSERT_TRUE(RunUntilScene("Chapter 1", 20)) << "the bot taps its way from the menu";
    ASSERT_TRUE(RunUntil(90, [&] {
        const AutoplayReport r = bot.Report();
        return !r.chapters.empty() && r.chapters.back().hits >= 3;
    })) << "no hits of its own in 90 s";
    EXPECT_TRUE(Prefs::Save_Complete_Tutorial()) << "the lesson ends with the first throw";
    const ChapterRecord c = bot.Report().chapters.back();
    EXPECT_EQ(c.chapter, 1);
    EXPECT_GT(c.playerAnger, 0);
    EXPECT_LT(c.playerAnger, c.anger) << "the classmates' hits are theirs";
    EXPECT_GE(c.throws, c.hits);
    EXPECT_GT(c.itemsUsed.at("PaperBall"), 0);
}

TEST_F(Autoplay, TheSameSeedPlaysTheSameGame) {
    const std::string first = PlayChapter(AutoplayLevel::Expert, 11, 45).ToJson();
    Restart();
    const std::string second = PlayChapter(AutoplayLevel::Expert, 11, 45).ToJson();
    EXPECT_EQ(first, second);
    Restart();
    EXPECT_NE(PlayChapter(AutoplayLevel::Expert, 12, 45).ToJson(), first) << "the seed changes the game";
}

TEST_F(Autoplay, ItsFiguresAgreeWithTheGamesOwnCounters) {
    // With the classmates quiet every hit and every miss the game logs is the bot's.
    AutoPlayer& bot = Bot(AutoplayLevel::Expert, 3);
    Load("Chapter 1");
    QuietClass();
    const int moneyBefore = Prefs::SAVE_MONEY();
    Seconds(70);
    const ChapterRecord c = bot.Report().chapters.at(0);
    const int logged = analytics->Count("THROW_ARC_SUCCESS") + analytics->Count("THROW_SHOOT_SUCCESS");
    const int missed = analytics->Count("THROW_ARC_MISS") + analytics->Count("THROW_SHOOT_MISS");
    ASSERT_GT(c.hits, 2);
    EXPECT_EQ(c.hits, logged);
    EXPECT_EQ(c.anger, c.playerAnger);
    EXPECT_DOUBLE_EQ(c.playerShare(), 1.0);
    // One ball may still be in the air.
    EXPECT_GE(c.throws - c.hits - missed, 0);
    EXPECT_LE(c.throws - c.hits - missed, 1);
    EXPECT_EQ(c.coinsEarned - c.coinsSpent, Prefs::SAVE_MONEY() - moneyBefore);
    int used = 0;
    for (const auto& [kind, n] : c.itemsUsed) used += n;
    EXPECT_EQ(used, c.throws);
}

TEST_F(Autoplay, AnAverageBotsThrowsMostlyReachHerAndItsCoinsBuyTheStrongestItem) {
    // The class quiet: every hit is the bot's aim against her back, not a classmate's turn.
    AutoPlayer& bot = Bot(AutoplayLevel::Average, 4);
    Load("Chapter 1");
    QuietClass();
    Seconds(150);
    const ChapterRecord c = bot.Report().chapters.at(0);
    ASSERT_GT(c.throws, 8);
    EXPECT_GE(c.hits * 4, c.throws * 3) << c.hits << " hits of " << c.throws << " throws";
    EXPECT_GT(c.coinsSpent, 0);
    for (const auto& [kind, n] : c.itemsUsed)
        EXPECT_TRUE(kind == "PaperBall" || kind == "Poison") << n << " " << kind << ": coins for what beats neither";
    EXPECT_GT(c.itemsUsed.count("Poison") ? c.itemsUsed.at("Poison") : 0, c.itemsUsed.at("PaperBall"))
        << "once it can pay, it throws the poison bottle";
}

TEST_F(Autoplay, ANoviceIsCaughtMoreOftenThanAnExpert) {
    int novice = 0, expert = 0;
    for (unsigned seed : {1u, 2u}) {
        novice += PlayChapter(AutoplayLevel::Novice, seed, 150).chapters.at(0).caught;
        Restart();
        expert += PlayChapter(AutoplayLevel::Expert, seed, 150).chapters.at(0).caught;
        Restart();
    }
    EXPECT_GT(novice, expert);
    EXPECT_GT(novice, 2) << "a novice throws while she looks";
}

TEST_F(Autoplay, InTheFightItGrabsWhatItLooksAtAndItsHitsAreTheBossesLostPoints) {
    // The view eases only while the finger moves: a bot that trusts where it dragged to instead of
    // what it sees taps GRAB beside the object and hardly ever throws.
    AutoPlayer& bot = Bot(AutoplayLevel::Average, 2);
    Load("Boss Fighter 1");
    BF1GameManager* gm = BF1GameManager::Existing();
    ASSERT_TRUE(gm);
    for (const Ref<BF1Student>& s : gm->listStudents) s->gameObject().SetActive(false);  // its hits alone
    Seconds(90);
    ASSERT_FALSE(bot.Report().fights.empty());
    const FightRecord f = bot.Report().fights[0];
    EXPECT_GE(f.throws, 12) << "a throw every few seconds once the fight is on";
    EXPECT_GE(f.hits, 3);
    EXPECT_LE(f.hits, f.throws);
    EXPECT_EQ(f.hits * BF1Boss::kDamagePerHit, gm->bossMaxHP - gm->currentBossHP()) << "no other fighter hurts her";
}

TEST_F(Autoplay, ItFightsTheBossToAResultAndTapsOnFromThere) {
    AutoPlayer& bot = Bot(AutoplayLevel::Expert, 4);
    Load("Boss Fighter 1");
    int lowestHP = 1 << 30;
    ASSERT_TRUE(RunUntil(400, [&] {
        if (BF1GameManager* gm = BF1GameManager::Existing()) lowestHP = std::min(lowestHP, gm->currentBossHP());
        const AutoplayReport r = bot.Report();
        return !r.fights.empty() && r.fights[0].result != "unfinished";
    })) << "no result in 400 s";
    const FightRecord f = bot.Report().fights.at(0);
    EXPECT_EQ(f.chapter, 1);
    EXPECT_GT(f.seconds, 5);
    EXPECT_LT(lowestHP, 100) << "its throws hurt her";
    EXPECT_EQ(f.bossHPLeft, f.result == "win" ? 0 : lowestHP);
    if (f.result == "loss") {
        EXPECT_GE(f.knockOuts, 1);
    }
    // The result's button takes it on: the next chapter after a win, the menu after a defeat.
    ASSERT_TRUE(RunUntil(10, [&] { return ActiveScene() != "Boss Fighter 1"; }));
    EXPECT_EQ(ActiveScene(), f.result == "win" ? "Chapter 2" : "MainMenu");
}

}  // namespace
