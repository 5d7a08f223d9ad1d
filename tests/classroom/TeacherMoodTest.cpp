// What her anger shows: the look's voice line and effect, and the chat bubble's lines.
#include <algorithm>

#include "TeacherTest.h"

namespace {
class TeacherMoodTest : public TeacherTest {};

template <size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

TEST_F(TeacherMoodTest, TheLookSoundsAndGlowsByHerAnger) {
    struct Case {
        int chapter;
        int points;
        std::initializer_list<std::string_view> voice;
        bool fire;
    };
    const Case cases[] = {
        {1, 79, {"teacher_threaten1", "teacher_threaten2"}, false},
        {1, 80, {"teacher_angry"}, true},
        {1, 159, {"teacher_angry"}, true},
        {1, 160, {"teacher_insane"}, true},
        {2, 10, {"monkey_scold1", "monkey_scold2"}, false},
        {2, 170, {"monkey_scold1", "monkey_scold2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "chapter " << c.chapter << ", " << c.points << " points");
        GameManager::currentChapter = c.chapter;
        gm->currentPoint = c.points;
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 6.f));
        audio->ClearRecords();
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
        EXPECT_EQ(Plays(c.voice), 1);
        EXPECT_EQ(boss->fireAngryFx->activeSelf(), c.fire);
        EXPECT_EQ(boss->angryFx->activeSelf(), !c.fire);
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 5.f));
        EXPECT_FALSE(boss->fireAngryFx->activeSelf() || boss->angryFx->activeSelf()) << "hidden at the board";
        EXPECT_EQ(audio->PlayCount("teacher_scold"), 1) << "the after-look scold, in every chapter";
    }
}

TEST_F(TeacherMoodTest, ChatLinesFollowTheAngerWhenShown) {
    const std::pair<int, int> lists[] = {{0, 0}, {79, 0}, {80, 1}, {159, 1}, {160, 2}, {400, 2}};
    for (auto [points, list] : lists) {
        gm->currentPoint = points;
        for (int i = 0; i < 10; ++i) {
            const std::string_view line = behaviour->GetConversationText();
            const bool ok = list == 0   ? In(StringConst::CONVERSATION_CALM_TEXT, line)
                            : list == 1 ? In(StringConst::CONVERSATION_ANGRY_TEXT, line)
                                        : In(StringConst::CONVERSATION_INSANE_TEXT, line);
            EXPECT_TRUE(ok) << points << " points: " << line;
        }
    }
}

TEST_F(TeacherMoodTest, TheBubbleSpeaksSometimesFacesTheCameraAndGoesAgain) {
    gm->currentPoint = 100;
    int framesShown = 0;
    int framesChecked = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const Quaternion before = boss->transform().rotation();
        const Quaternion camBefore = playerCam->camFPS->transform().rotation();
        engine->Step(1.f / 60.f);
        GameObject& bubble = *behaviour->boxChat;
        if (!bubble.activeSelf()) continue;
        ++framesShown;
        EXPECT_TRUE(In(StringConst::CONVERSATION_ANGRY_TEXT, behaviour->boxChatText->text()))
            << behaviour->boxChatText->text();
        // It turns to the camera every frame; on frames she or the camera turned after that, it lags
        // by that turn.
        if (quat::Angle(before, boss->transform().rotation()) > 0.01f) continue;
        if (quat::Angle(camBefore, playerCam->camFPS->transform().rotation()) > 0.01f) continue;
        ++framesChecked;
        EXPECT_LT(quat::Angle(bubble.transform().rotation(), playerCam->camFPS->transform().rotation()),
                  0.5f);
    }
    EXPECT_GT(framesChecked, 60);
    // Over a minute of cycles she chats now and then, each line for 3 s.
    EXPECT_GT(framesShown, 3 * 60);
    EXPECT_LT(framesShown, 45 * 60);
}

TEST_F(TeacherMoodTest, TwoEntriesInFiveChatAfterUpToThreeSecondsForThreeSeconds) {
    // One entry at a time: `Talking` right after it cancels the next change of the cycle, and leaves
    // the entry's chat running alone.
    constexpr int kEntries = 400;
    constexpr float kFrame = 0.1f;  // fine enough for waits of seconds, and the run stays short
    int chats = 0;
    double delays = 0;
    for (int i = 0; i < kEntries; ++i) {
        behaviour->ChangeState(i % 2 ? BossState::Looking : BossState::Teaching);
        behaviour->ChangeState(BossState::Talking);
        GameObject& bubble = *behaviour->boxChat;
        int shownAt = -1, hiddenAt = -1;
        for (int frame = 1; frame <= 61; ++frame) {
            engine->Step(kFrame);
            if (bubble.activeSelf() && shownAt < 0) shownAt = frame;
            if (!bubble.activeSelf() && shownAt >= 0 && hiddenAt < 0) hiddenAt = frame;
        }
        ASSERT_FALSE(bubble.activeSelf()) << "entry " << i << ": the line is gone within 6 s";
        if (shownAt < 0) continue;
        ++chats;
        const float delay = static_cast<float>(shownAt) * kFrame;
        delays += delay;
        EXPECT_LE(delay, 3.f + kFrame) << "entry " << i;
        EXPECT_NEAR(static_cast<float>(hiddenAt - shownAt) * kFrame, 3.f, 1.5f * kFrame) << "entry " << i;
    }
    // 40 % of 400 is 160, give or take 10: these bounds are three of those either way.
    EXPECT_GE(chats, 130);
    EXPECT_LE(chats, 190);
    ASSERT_GT(chats, 0);
    EXPECT_NEAR(delays / chats, 1.5, 0.25) << "the wait is drawn evenly from 0 to 3 s";
}
