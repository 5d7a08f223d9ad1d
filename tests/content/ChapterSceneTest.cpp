// Every scene of the game builds and plays on its own, headless.
#include <set>

#include "ChapterFixture.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/DropObject.h"
#include "content/ChapterScene.h"
#include "player/SpecialItem.h"
#include "shell/GameLayers.h"

namespace {

class EveryChapter : public ChapterTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryChapter, BuildsAndPlaysTenSecondsWithoutErrors) {
    const int chapter = GetParam();
    ASSERT_NE(Load("Chapter " + std::to_string(chapter)), nullptr);
    EXPECT_EQ(GameManager::currentChapter, chapter);
    // The class plays: the teacher leaves her board at least once (to look round, or after a prank).
    bool leftTheBoard = false;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        leftTheBoard |= Teacher().bossBehaviour->currentState != BossState::Teaching;
    }
    EXPECT_EQ(Errors(), "");
    // A missing joint, an animation event nobody receives or a bad collider size says so here.
    EXPECT_EQ(Warnings(), "");
    EXPECT_TRUE(leftTheBoard);
    StudentManager* students = Find<StudentManager>();
    ASSERT_NE(students, nullptr);
    EXPECT_GE(students->timeCount, 9);
    EXPECT_GT(analytics->Count("TEACHER_MOOD_Calm"), 0) << "the anger bar was set up at the start";
}

TEST_P(EveryChapter, BossFightRoomHoldsTheWholeFight) {
    const int chapter = GetParam();
    ASSERT_NE(Load("Boss Fighter " + std::to_string(chapter)), nullptr);
    Seconds(1);
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(GameManager::currentChapter, chapter);
    BF1GameManager& gm = BF1GameManager::Instance();
    ASSERT_TRUE(gm.boss && gm.player && gm.cutScene && gm.uimanager);
    EXPECT_GE(gm.listStudents.size(), 4u);
    EXPECT_TRUE(gm.uimanager->bF1UI && gm.uimanager->popupGameOver && gm.uimanager->popupFailed);
    // Loose objects of several kinds and sizes on the grab layer, and the two special spots.
    int loose = 0;
    std::set<std::string> kinds;
    for (DropObject* d : FindAll<DropObject>()) {
        ++loose;
        kinds.insert(d->gameObject().name());
        EXPECT_EQ(d->gameObject().layer(), GameLayers::InteractableObject) << d->gameObject().name();
        EXPECT_TRUE(d->body() && d->outline) << d->gameObject().name();
    }
    EXPECT_GE(loose, 15);
    EXPECT_GE(kinds.size(), 5u);
    std::set<ObjectType> specials;
    for (SpecialItem* s : FindAll<SpecialItem>()) specials.insert(s->type);
    EXPECT_EQ(specials, (std::set<ObjectType>{ObjectType::BeeHive, ObjectType::ElectricGun}));
}

INSTANTIATE_TEST_SUITE_P(Chapters, EveryChapter, ::testing::Range(1, ChapterScene::kChapters + 1));

TEST_F(ChapterTest, TheDefaultStartSceneIsRegistered) {
    EXPECT_TRUE(engine->HasScene(DefaultStartScene()));
}

}  // namespace
