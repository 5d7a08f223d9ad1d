// The anger meter and the hand-over to the boss fight.
#include "TeacherTest.h"

namespace {
class GameManagerTest : public TeacherTest {
protected:
    // An empty name stands for having no active scene, so a comparison fails with a readable
    // message instead of following a null pointer.
    std::string ActiveScene() const { return engine->activeScene() ? engine->activeScene()->name() : ""; }
};
class ChapterTwoTest : public GameManagerTest {
protected:
    void SetUp() override {
        // The chapter is set before the base SetUp runs, so whatever that call builds already sees
        // chapter 2.
        chapter = 2;
        GameManagerTest::SetUp();
    }
};
}  // namespace

TEST_F(GameManagerTest, TheChapterStartsWithItsMusicAndAnEmptyCalmBar) {
    Frames(1);
    EXPECT_TRUE(audio->IsClipPlaying("bgm_game"));
    EXPECT_EQ(ui->angryText->text(), "0");
    EXPECT_EQ(ui->teacherStatusText->text(), "Calm");
    EXPECT_EQ(analytics->Count("TEACHER_MOOD_Calm"), 1);
    Seconds(0.6f);
    EXPECT_EQ(ui->angryProgress->fillAmount(), 0.f);
}

TEST_F(GameManagerTest, PointsReachingTwoHundredHandOverToTheBossFight) {
    struct Case {
        int chapter, before, hit, shown;
    };
    // The cases cover landing exactly on 200, overshooting and a single last point. An overshoot
    // is shown in full, 190 + 30 as 220, while the bar still stops at 1.
    for (const Case& c : {Case{1, 190, 10, 200}, Case{1, 190, 30, 220}, Case{4, 199, 1, 200}}) {
        SCOPED_TRACE(::testing::Message() << "chapter " << c.chapter << ": " << c.before << " + " << c.hit);
        // Each case needs an unused chapter, so the fixture is torn down and rebuilt by hand. The
        // calls stay paired: the framework's SetUp comes before the first TearDown here, and its
        // TearDown follows the last SetUp.
        TearDown();
        SetUp();
        // The chapter is set after SetUp, which could overwrite it, and before the first frame, in
        // which the chapter starts.
        GameManager::currentChapter = c.chapter;
        Frames(1);  // the chapter has started
        gm->AddPoint(c.before);
        EXPECT_FALSE(transition->gameObject().activeSelf());
        gm->AddPoint(c.hit);
        EXPECT_EQ(ui->angryText->text(), std::to_string(c.shown));
        EXPECT_TRUE(transition->gameObject().activeSelf()) << "the transition plays";

        Seconds(0.9f);
        EXPECT_EQ(Time::timeScale(), 1.f) << "game time runs during the transition";
        EXPECT_EQ(ui->angryProgress->fillAmount(), 1.f);
        // This brings the time to 1.1 s after the hit. The hand-over therefore falls between the
        // check at 0.9 s and this one.
        Seconds(0.2f);
        EXPECT_EQ(Time::timeScale(), 0.f);
        EXPECT_TRUE(ui->loadingCanvas->gameObject().activeSelf());
        EXPECT_FALSE(transition->gameObject().activeSelf());
        // The next line follows this pointer, so the test has to stop here if no load was started.
        ASSERT_TRUE(gm->asyncLoadBossFight);
        EXPECT_EQ(gm->asyncLoadBossFight->sceneName(), "Boss Fighter " + std::to_string(c.chapter));
        EXPECT_EQ(ActiveScene(), "Test") << "held back until the overlay's bar is full";

        // Game time stands still at this point, so the overlay must fill its bar and let the scene
        // in without relying on scaled time.
        Seconds(2.2f);
        EXPECT_EQ(ActiveScene(), "Boss Fighter " + std::to_string(c.chapter));
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

TEST_F(GameManagerTest, TheWipeOpensOntoTheLoadingScreenNeverBackOntoTheClassroom) {
    // The reference belongs to the classroom scene and is good only while that scene is active.
    // The loop leaves on a scene change before it uses the overlay or the wipe again.
    GameObject& loading = ui->loadingCanvas->gameObject();
    Frames(1);
    gm->AddPoint(200);
    bool covered = false;
    int frame = 0;
    // The frame limit ends the loop if the hand-over never comes, and the scene check after it
    // then fails.
    for (; frame < 600; ++frame) {
        Frames(1);
        if (ActiveScene() != "Test") break;  // the chapter, its wipe and its overlay are gone
        // What the frame shows: the wipe only while its object is on and it plays.
        const float wipe = transition->gameObject().activeInHierarchy() ? transition->coverage() : 0.f;
        // Once full cover has been seen the flag stays set. Before that, a half-closed wipe over
        // the classroom is normal; afterwards anything below full cover, including a wipe switched
        // off and counted as 0, needs the loading screen behind it.
        if (wipe >= 1.f) covered = true;
        if (covered && wipe < 1.f) {
            ASSERT_TRUE(loading.activeInHierarchy())
                << "frame " << frame << ": the wipe is " << 100 * (1 - wipe) << " % open on the classroom";
        }
    }
    EXPECT_TRUE(covered) << "the screen went dark";
    EXPECT_EQ(ActiveScene(), "Boss Fighter 1");
}

TEST_F(ChapterTwoTest, TheMonkeyChapterHandsOverToItsOwnBossFight) {
    gm->AddPoint(200);
    Seconds(3.5f);
    EXPECT_EQ(ActiveScene(), "Boss Fighter 2");
}

TEST_F(GameManagerTest, HitsDuringTheTransitionDoNotStartItAgain) {
    gm->AddPoint(200);
    Seconds(0.5f);
    gm->AddPoint(10);  // a ball still in the air lands
    EXPECT_EQ(ui->angryText->text(), "210");
    Seconds(0.6f);  // 1 s after the first: the hand-over keeps its time
    EXPECT_EQ(Time::timeScale(), 0.f);
    // No listener is left for the transition's end, so a late hit has nothing to set off a second
    // time.
    EXPECT_EQ(transition->onTransitionEnd.size(), 0);
    gm->AddPoint(10);  // and one landing behind the loading overlay changes nothing either
    EXPECT_FALSE(transition->gameObject().activeSelf());
    Seconds(2.2f);
    EXPECT_EQ(ActiveScene(), "Boss Fighter 1");
}

TEST_F(GameManagerTest, ASmallerBarFillsEarlierButTheHandOverStillWaitsForTwoHundred) {
    // The maximum scales only the bar: 150 of 150 fills it. The hand-over keeps its own limit, so
    // 150 + 49 = 199 does not start it and one more point does.
    gm->maxPoint = 150;
    Frames(1);
    gm->AddPoint(150);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(ui->angryProgress->fillAmount(), 1.f);
    EXPECT_FALSE(transition->gameObject().activeSelf());
    gm->AddPoint(49);
    EXPECT_FALSE(gm->handOverStarted());
    gm->AddPoint(1);
    EXPECT_TRUE(gm->handOverStarted());
}

TEST_F(GameManagerTest, PunishmentNeverTakesTheMeterBelowZero) {
    // Each entry holds the points before, the punishment and the points expected. 10 - 25 would be
    // -15 and stops at 0, while 40 - 25 gives a plain 15.
    const std::tuple<int, int, int> cases[] = {{10, 25, 0}, {40, 25, 15}, {15, 15, 0}, {0, 15, 0}};
    for (auto [before, punish, after] : cases) {
        // The field is written directly, so each case starts from its exact value without going
        // through AddPoint.
        gm->currentPoint = before;
        gm->SubtractPoint(punish);
        EXPECT_EQ(gm->currentPoint, after) << before << " - " << punish;
        EXPECT_EQ(ui->angryText->text(), std::to_string(after));
    }
}

TEST_F(GameManagerTest, LeavingTheChapterStopsItsMusic) {
    Frames(1);
    ASSERT_TRUE(audio->IsClipPlaying("bgm_game"));
    Destroy(gm->gameObject());
    // The frame gives the destruction time to run its course. After it the test no longer touches
    // gm and asks Existing() instead.
    Frames(1);
    EXPECT_FALSE(audio->IsClipPlaying("bgm_game"));
    EXPECT_EQ(GameManager::Existing(), nullptr);
}
