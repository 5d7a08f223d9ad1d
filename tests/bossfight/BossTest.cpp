// The boss's hit points, taunts and death, her reactions to special objects, and her skill cycle.
#include <map>

#include "BossFightFixture.h"
#include "content/BossFightScene.h"
#include "bossfight/BF1BossSkill.h"
#include "bossfight/BF1BossSkillObject.h"
#include "classroom/GameManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Ball.h"
#include "player/ObjectPools.h"
#include "shell/Prefs.h"
#include "shell/StringConst.h"

namespace {

// The marks are absolute hit points, not shares of the maximum: with 300, falling from 200 to 150
// reaches half but gives no taunt, while 80 to 75 does. Landing on a mark counts (51 to 50),
// starting on it does not (75 to 70).
TEST_F(BossFightTest, TauntsComeAtSeventyFiveFiftyAndTwentyFiveWhateverTheMaximum) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    struct Case {
        int maxHP, from, to, taunts;
    };
    const Case cases[] = {
        {100, 80, 75, 1}, {100, 76, 71, 1},   {100, 75, 70, 0}, {100, 30, 25, 1},
        {100, 51, 50, 1}, {100, 60, 20, 1},  // past two marks in one hit: one taunt
        {300, 80, 75, 1}, {300, 200, 150, 0}, {40, 30, 25, 1},  {40, 40, 35, 0},
    };
    for (const Case& c : cases) {
        Gm().bossMaxHP = c.maxHP;
        Gm().currentBossHP(c.from);
        // Read after the starting value is set, because that can cross a mark itself: going from
        // the 70 left by the third case to 30 passes 50. The two lines are summed since either may
        // be played.
        const int before = (Plays("boss_taunt_1") + Plays("boss_taunt_2"));
        Gm().currentBossHP(c.to);
        EXPECT_EQ((Plays("boss_taunt_1") + Plays("boss_taunt_2")) - before, c.taunts)
            << c.from << " to " << c.to << " of " << c.maxHP;
    }
    // Both lines are used.
    for (int i = 0; i < 20; ++i) {
        // Going back up to 80 lets every round cross 75 again, giving twenty chances to hear both
        // lines.
        Gm().currentBossHP(80);
        Gm().currentBossHP(75);
    }
    EXPECT_GT(Plays("boss_taunt_1"), 0);
    EXPECT_GT(Plays("boss_taunt_2"), 0);
}

TEST_F(BossFightTest, TwentyHitsOfAnyKindBringHerDownOnceAndLaterHitsCostNothing) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    // Each hit costs 5 points, so 19 hits leave 100 - 95 = 5 and the twentieth reaches zero.
    for (int i = 0; i < 19; ++i) Boss().BeAttacked();
    EXPECT_EQ(Gm().currentBossHP(), 5);
    EXPECT_TRUE(Boss().IsFighting);
    Boss().BeAttacked();
    EXPECT_EQ(Gm().currentBossHP(), 0);
    EXPECT_EQ(Hud().teacherHPText->text(), "0/100");
    // The text is checked straight after the hit, but the bar gets 0.6 s of game time to reach
    // empty.
    Seconds(0.6f);
    EXPECT_NEAR(Hud().hpBarProgress->fillAmount(), 0, 1e-4);
    EXPECT_FALSE(Boss().IsFighting);
    // Taken after the killing blow, so the two hits that follow must leave this count unchanged.
    const int hurt = Plays("teacher_damage");
    Boss().BeAttacked();
    Boss().BeAttacked();
    EXPECT_EQ(Gm().currentBossHP(), 0);
    EXPECT_EQ(Plays("teacher_damage"), hurt) << "no hurt sound once she is dying";
    EXPECT_EQ(Plays("boss_die"), 1);

    // A bee hive after her death still stings: its sounds, its effect, its event and its coins.
    Ball& hive = *ObjectPools::Instance().GetObject(ObjectType::BeeHive);
    hive.money = 7;
    const int coins = Prefs::SAVE_MONEY();
    // A ball already marked as hit is ignored when it touches her, so the mark must be off for
    // this throw to count.
    hive.isHitted = false;
    hive.transform().SetParent(nullptr, true);
    hive.transform().position(Boss().transform().position() + Vector3(0, 1.2f, -1.0f));
    hive.Throw(Vector3(0, 0.6f, 3.0f), false);
    ASSERT_TRUE(RunUntil(1.5f, [&] { return hive.isHitted; }));
    EXPECT_EQ(Plays(StringConst::SOUND_BEE), 1);
    EXPECT_EQ(Plays(StringConst::SOUND_BOSS_SCREAM), 1);
    EXPECT_TRUE(Boss().beeFx->activeSelf());
    EXPECT_EQ(analytics->Count("THROW_ARC_SUCCESS"), 1);
    EXPECT_EQ(Gm().currentBossHP(), 0);
    EXPECT_TRUE(RunUntil(2, [&] { return Prefs::SAVE_MONEY() == coins + 7; }))
        << "its coins fly to the counter";
    ASSERT_TRUE(RunUntil(3.2f, [&] { return Shown(Gm().uimanager->popupGameOver); }));
    EXPECT_EQ(Plays("boss_die"), 1) << "one death";
}

TEST_F(BossFightTest, TheRoomsOwnHitPointsAreWhereSheStartsAndWhatTheHudCountsFrom) {
    // Passing true keeps LoadFight from setting the maximum to 100.
    LoadFight(1, true);
    ASSERT_TRUE(PlayOpening());
    const int full = BossFightScene::kBossHP;
    EXPECT_EQ(Gm().bossMaxHP, full);
    EXPECT_EQ(Gm().currentBossHP(), full);
    EXPECT_EQ(Hud().teacherHPText->text(), std::to_string(full) + "/" + std::to_string(full));
    for (const Ref<BF1Student>& s : Gm().listStudents) s->gameObject().SetActive(false);  // our hits alone
    // Stops one hit short of the end. This needs the room's figure to be a multiple of the damage
    // per hit; with a remainder, the last hit below would leave points over and the zero check
    // would fail.
    for (int i = 0; i < full / BF1Boss::kDamagePerHit - 1; ++i) Boss().BeAttacked();
    EXPECT_TRUE(Boss().IsFighting);
    Boss().BeAttacked();
    EXPECT_EQ(Gm().currentBossHP(), 0);
    EXPECT_FALSE(Boss().IsFighting);
}

TEST_F(BossFightTest, ACountedObjectThatTouchesHerAgainDoesNothing) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    for (const Ref<BF1Student>& s : Gm().listStudents) s->gameObject().SetActive(false);  // no throws but ours
    Ball& hive = *ObjectPools::Instance().GetObject(ObjectType::BeeHive);
    hive.isHitted = true;
    hive.money = 9;
    const int coins = Prefs::SAVE_MONEY();
    // Thrown at her from a metre away, as a held special object would be.
    hive.transform().SetParent(nullptr, true);
    hive.transform().position(Boss().transform().position() + Vector3(0, 1.2f, -1.0f));
    hive.Throw(Vector3(0, 0.6f, 3.0f), false);
    // Nothing is expected to happen, so there is no condition to wait for; two seconds give the
    // hive time to reach her. The second, identical throw shows that the path does hit.
    Seconds(2);
    EXPECT_EQ(Gm().currentBossHP(), 100);
    EXPECT_EQ(Plays(StringConst::SOUND_BEE), 0);
    EXPECT_EQ(Prefs::SAVE_MONEY(), coins);
    // The same throw, not yet counted, scores and pays.
    Ball& second = *ObjectPools::Instance().GetObject(ObjectType::BeeHive);
    second.isHitted = false;
    second.money = 9;
    second.transform().SetParent(nullptr, true);
    second.transform().position(Boss().transform().position() + Vector3(0, 1.2f, -1.0f));
    second.Throw(Vector3(0, 0.6f, 3.0f), false);
    // One hit of 5 takes her from 100 to 95, which also shows that the first hive cost nothing.
    ASSERT_TRUE(RunUntil(2, [&] { return Gm().currentBossHP() == 95; }));
    EXPECT_EQ(Plays(StringConst::SOUND_BEE), 1);
    EXPECT_TRUE(RunUntil(3, [&] { return Prefs::SAVE_MONEY() == coins + 9; }))
        << "the coins fly to the counter";
}

TEST_F(BossFightTest, TheMonkeyBossUsesHerOwnVoice) {
    LoadFight(2);
    ASSERT_TRUE(PlayOpening());
    EXPECT_EQ(GameManager::currentChapter, 2);
    for (int i = 0; i < 6; ++i) Boss().BeAttacked();
    // Either hurt line may play on a hit, so only the sum is fixed: six hits, six sounds.
    EXPECT_EQ(Plays("monkey_hurt1") + Plays("monkey_hurt2"), 6);
    EXPECT_EQ(Plays("teacher_damage"), 0);
    Ball& diaper = *ObjectPools::Instance().GetObject(ObjectType::Diaper);
    // Calls the hit handler directly, so no throw or flight is needed to get her reaction.
    Boss().OnHitBall(&diaper);
    EXPECT_EQ(Plays(StringConst::SOUND_MONKEY_SCREAM_LONG), 1);
    EXPECT_EQ(Plays(StringConst::SOUND_BOSS_SCREAM), 0);
}

TEST_F(BossFightTest, ThreeSmashesThenASalvoOfOneRocketPerFighterEverySixSeconds) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    BF1BossSkill& skill = *Boss().bossSkill;
    const double start = Time::time();
    std::vector<int> counts;
    std::vector<double> times;
    int casts = 0;
    // Stepping one frame at a time dates each change of countSkill to the frame it happened in. At
    // sixty frames a second the loop spans 50 s, past the eighth cast at 48 s and short of a ninth
    // at 54 s.
    for (int i = 0; i < 60 * 50; ++i) {
        const int before = Boss().countSkill;
        Frames(1);
        if (Boss().countSkill != before) {
            counts.push_back(Boss().countSkill);
            times.push_back(Time::time() - start);
        }
        casts = Plays("cast_aoe");
    }
    ASSERT_GE(times.size(), 8u);
    // The due times are measured from the moment the player gets control: 6, 12, 18 and so on up
    // to 48 s. Checking against the start and not the previous cast means that small delays may
    // not add up.
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(times[i], 6.0 * static_cast<double>(i + 1), 0.05) << i;
    // Salvos at 24 s and 48 s: one rocket (and one "cast_aoe") per fighter, the player included.
    EXPECT_EQ(casts, 2 * static_cast<int>(Gm().listStudents.size() + 1));
    EXPECT_FALSE(skill.gay->gameObject().activeSelf()) << "the club is put away between smashes";
}

TEST_F(BossFightTest, EachFighterIsTheSmashTargetEquallyOftenDownOrUp) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;  // the cycle stands still; targets are drawn by hand
    std::map<BF1Student*, int> picks;
    constexpr int kDraws = 5000;
    Pupil(0).gameObject().SetActive(false);  // a fighter who is down is still a target
    for (int i = 0; i < kDraws; ++i) ++picks[Boss().GetRandomStudentTarget()];
    // The extra one is the player. The pupil switched off above has to be among the picks too, or
    // the map would be one short.
    ASSERT_EQ(picks.size(), Gm().listStudents.size() + 1);
    const double share = 1.0 / static_cast<double>(picks.size());
    // The margin is on the share of draws: with four fighters the share is 0.25, so 1125 to 1375
    // picks out of 5000 would pass.
    for (const auto& [fighter, n] : picks) EXPECT_NEAR(n / static_cast<double>(kDraws), share, 0.025);
}

}  // namespace
