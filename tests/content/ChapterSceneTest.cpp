// Every scene of the game builds and plays on its own, headless.
#include "ChapterFixture.h"
#include "content/ChapterScene.h"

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

TEST_P(EveryChapter, BossFightRoomBuildsWithItsCaption) {
    const int chapter = GetParam();
    ASSERT_NE(Load("Boss Fighter " + std::to_string(chapter)), nullptr);
    Seconds(1);
    EXPECT_EQ(Errors(), "");
    bool caption = false;
    for (Text* t : FindAll<Text>()) caption |= t->text().find("coming soon") != std::string::npos;
    EXPECT_TRUE(caption);
}

INSTANTIATE_TEST_SUITE_P(Chapters, EveryChapter, ::testing::Range(1, ChapterScene::kChapters + 1));

TEST_F(ChapterTest, TheDefaultStartSceneIsRegistered) {
    EXPECT_TRUE(engine->HasScene(DefaultStartScene()));
}

}  // namespace
