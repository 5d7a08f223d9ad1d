// The chapter plays as a player sees it: the preview tells the truth about where a throw from the
// seat goes, a throw while the teacher looks gets the player caught and busted, the classmates'
// pranks land on her, and the anger bar hands over to the boss fight.
#include "ChapterFixture.h"
#include "classroom/BossAnimation.h"
#include "content/DeveloperKeys.h"
#include "player/Ball.h"
#include "player/Projection.h"
#include "screens/LoadingCanvas.h"
#include "screens/PopupBusted.h"
#include "shell/DataContainer.h"
#include "shell/Prefs.h"

namespace {

class Gameplay : public ChapterTest {
protected:
    // The base fixture is set up first because Load relies on it; every case then starts in a
    // newly loaded chapter.
    void SetUp() override {
        ChapterTest::SetUp();
        Load("Chapter 1");
    }
};

TEST_F(Gameplay, AThrowOnGreenDotsHitsTheTeacherWhileHerBackIsTurned) {
    QuietClass();
    Frames(30);
    // Half a second in, she is still in her first spell at the board, so the throw below meets her
    // back.
    ASSERT_EQ(State(), BossState::Teaching);
    EXPECT_FALSE(ThePlayer().currentBall) << "the hand is empty until the item panel fills it";
    TakeFromPanel();
    ASSERT_TRUE(ThePlayer().currentBall);
    ASSERT_TRUE(AimUntilGreen());
    // Read before the throw, so the later check measures only this hit's reward, whatever was
    // already saved.
    const int money = Prefs::SAVE_MONEY();
    Throw();
    EXPECT_FALSE(ThePlayer().currentBall);
    // Stops at the first point scored, so the state read next is her reaction to this hit and not
    // a turn she made by her own timer.
    ASSERT_TRUE(RunUntil(1.5f, [] { return GameManager::Instance().currentPoint > 0; }));
    EXPECT_EQ(GameManager::Instance().currentPoint, DataContainer::Instance().Items[0].damage);
    EXPECT_EQ(State(), BossState::Looking) << "a hit on her back makes her turn round";
    Seconds(1.5f);
    EXPECT_EQ(Prefs::SAVE_MONEY(), money + DataContainer::Instance().Items[0].rewardActionCoin);
    // The hand stays empty; the free row is ready again after its cool-down.
    EXPECT_FALSE(ThePlayer().currentBall);
    // The flight plus the 1.5 s wait must outlast this row's cool-down; a longer one in the
    // catalogue would fail here.
    EXPECT_TRUE(Row(ObjectType::PaperBall).useButton->interactable());
    EXPECT_EQ(Row(ObjectType::PaperBall).useButtonText->text(), "Use");
}

TEST_F(Gameplay, AimingAwayTurnsTheDotsWhiteAndTheThrowMisses) {
    QuietClass();
    Frames(30);
    TakeFromPanel();
    Look(YawToTeacher() + 35, 5);
    // One frame lets the preview follow the new view before onTarget is read.
    Frames(1);
    EXPECT_FALSE(ThePlayer()._projection->onTarget());
    Throw();
    Seconds(3.5f);
    EXPECT_EQ(GameManager::Instance().currentPoint, 0);
    EXPECT_EQ(analytics->Count("THROW_ARC_MISS"), 1);
}

TEST_F(Gameplay, CaughtThrowingWhileSheLooksTheTeacherWalksOverSlapsAndBusts) {
    QuietClass();
    TakeFromPanel();
    // Six seconds outlasts her five at the board. Throwing any sooner would strike her back, which
    // only turns her round.
    ASSERT_TRUE(RunUntil(6, [&] { return State() == BossState::Looking; }));
    ASSERT_TRUE(AimUntilGreen());
    Throw();
    ASSERT_TRUE(RunUntil(1.5f, [&] { return State() == BossState::Moving; }));
    // Chase has already given way to Moving when the wait ends, so the previous state is what
    // shows she went through it.
    EXPECT_EQ(Teacher().bossBehaviour->previousState, BossState::Chase);
    EXPECT_TRUE(Teacher().bossBehaviour->ruler->activeSelf());
    PopupBusted& popup = *GameManager::Instance().uiManager->popupBusted;
    ASSERT_TRUE(RunUntil(15, [&] { return popup.gameObject().activeSelf(); }))
        << "she never reached the player's seat or her slap never ended; state " << static_cast<int>(State());
    EXPECT_LT(glm::distance(Teacher().transform().position(), ThePlayer().transform().position()), 1.5f);
    // 5 - 25 would be -20, so this also shows that the total stops at zero.
    EXPECT_EQ(GameManager::Instance().currentPoint, 0) << "5 for the hit, minus 25 for the punishment";
    EXPECT_EQ(Time::timeScale(), 0);
    // The popup holds time at zero, so it has to be dismissed before the wait for her walk back.
    popup.continueButton->Press();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Cam().IsActive) << "the view is the player's again";
    // She walks back to the board and teaches again.
    EXPECT_TRUE(RunUntil(15, [&] { return State() == BossState::Teaching; }));
}

TEST_F(Gameplay, EveryClassmatesPaperBallReachesTheTeacherAtTheBoard) {
    QuietClass();
    // Only paper balls in the catalogue, so every prank throws one.
    auto& items = DataContainer::Instance().Items;
    // Keeps just the first entry, which must therefore be the paper ball.
    items.resize(1);
    Frames(2);
    int hits = 0;
    std::string missed;
    for (const Ref<Student>& s : Find<StudentManager>()->listStudent) {
        Boss& boss = Teacher();
        // The previous pupil's hit may leave her immune and facing the class, so both are undone
        // before each throw. The score is read afterwards, so only this pupil's ball can raise it.
        boss.IsImmortal = false;
        boss.bossBehaviour->ChangeState(BossState::Teaching);
        const int before = GameManager::Instance().currentPoint;
        s->thisAnimation->Throw();
        // A miss is noted and the loop goes on, so one run names every pupil whose throw falls
        // short.
        if (RunUntil(2, [&] { return GameManager::Instance().currentPoint > before; }))
            ++hits;
        else
            missed += s->gameObject().name() + " ";
        // Let the hit's reaction settle before the next pupil throws.
        Seconds(0.5f);
    }
    EXPECT_EQ(hits, static_cast<int>(Find<StudentManager>()->listStudent.size())) << "missed: " << missed;
}

TEST_F(Gameplay, AngerOfTwoHundredHandsOverToTheBossFight) {
    QuietClass();
    Frames(5);
    GameManager::Instance().AddPoint(200);
    // Two waits in order: the loading screen must appear first, then the boss scene must become
    // the active one.
    ASSERT_TRUE(RunUntil(
        2, [&] { return GameManager::Instance().uiManager->loadingCanvas->gameObject().activeSelf(); }));
    ASSERT_TRUE(RunUntil(6, [&] { return engine->activeScene()->name() == "Boss Fighter 1"; }));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Gameplay, DeveloperKeysPutEachKindInTheHandOnlyInDeveloperMode) {
    // Ordered by ObjectType value: index 0 is key 1, index 2 is key 3, and key 0 comes last for
    // index 9.
    const Key keys[kObjectTypeCount] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5,
                                        Key::Alpha6, Key::Alpha7, Key::Alpha8, Key::Alpha9, Key::Alpha0};
    // Down for one frame and up for one, so each call is a fresh press even when a key is used
    // again, as 3 is below.
    auto press = [&](Key k) {
        Input::InjectKey(k, true);
        Frames(1);
        Input::InjectKey(k, false);
        Frames(1);
    };
    QuietClass();
    Frames(2);
    press(Key::Alpha3);
    EXPECT_FALSE(ThePlayer().currentBall) << "no developer keys in a normal game";

    SetDeveloperMode(true);
    // The mode is set before the chapter loads again, and the new scene's class has to be quieted
    // anew.
    Load("Chapter 1");
    QuietClass();
    Frames(2);
    // The hand is not emptied between presses, so each key must also replace what the one before
    // it gave.
    for (int k = 0; k < kObjectTypeCount; ++k) {
        press(keys[k]);
        ASSERT_TRUE(ThePlayer().currentBall) << k;
        EXPECT_EQ(static_cast<int>(ThePlayer().currentBall->type), k);
        ASSERT_TRUE(ThePlayer().currentItemData);
        // The item costs nothing yet hits as hard as its catalogue entry. Items is indexed by kind
        // here, so its order must match ObjectType.
        EXPECT_EQ(ThePlayer().currentItemData->cost, 0);
        EXPECT_EQ(ThePlayer().currentItemData->damage,
                  DataContainer::Instance().Items[static_cast<size_t>(k)].damage);
    }
}

}  // namespace
