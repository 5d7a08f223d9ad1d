// The catch, the slap and its price in anger points.
#include <cmath>

#include "TeacherTest.h"

namespace {
class TeacherPunishTest : public TeacherTest {
protected:
    // Catches `pupil` with the anger at `points`, and runs until the slap is over.
    void CatchAndPunish(Student* pupil, int points) {
        // The hit below adds 10 points, so the counter starts 10 lower: for 12 it is set to 2 and
        // the hit brings it to 12. This needs points to be at least 10, or the anger would start
        // negative.
        gm->currentPoint = points - 10;
        // The hit has to land while she is looking. At the board it would only turn her round or
        // send her searching, and no attack would follow.
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
        HitBy(pupil);
        ASSERT_EQ(gm->currentPoint, points);
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Attack; }, 6.f));
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Moving; }, 3.f))
            << "the slap clip ends the attack";
    }
};
}  // namespace

TEST_F(TeacherPunishTest, ThePunishedPupilCostsHerAngerAndThePlayerSeesTheBustedPopup) {
    struct Case {
        bool isPlayer;
        int points;
        int after;
    };
    // The player's punishment takes off 25 points and a classmate's 15, and the result stops at
    // zero: 40 becomes 15 or 25, while 10 and 12 both become 0.
    for (const Case& c : {Case{true, 40, 15}, Case{true, 10, 0}, Case{false, 40, 25}, Case{false, 12, 0}}) {
        SCOPED_TRACE(::testing::Message() << (c.isPlayer ? "player" : "classmate") << " at " << c.points);
        Student* pupil = c.isPlayer ? static_cast<Student*>(player) : classmate;
        // The cases share one fixture, so the records are cleared before each catch to count this
        // pupil's cry alone.
        audio->ClearRecords();
        CatchAndPunish(pupil, c.points);
        EXPECT_EQ(gm->currentPoint, c.after);
        EXPECT_EQ(ui->angryText->text(), std::to_string(c.after));
        EXPECT_EQ(ui->popupBusted->gameObject().activeSelf(), c.isPlayer);
        EXPECT_EQ(Time::timeScale(), c.isPlayer ? 0.f : 1.f) << "the popup pauses the game";
        EXPECT_FALSE(boss->IsImmortal) << "she accepts hits again on her way back";
        EXPECT_FALSE(behaviour->ruler->activeSelf());
        EXPECT_EQ(audio->PlayCount("sutdent_cry"), 1);
        EXPECT_GE(audio->PlayCount("teacher_slap"), 1);
        // The popup has set the time scale to 0, so she can't walk home until the button lets the
        // game run on. The next case needs her back at the board too.
        if (c.isPlayer) ui->popupBusted->continueButton->Press();
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 6.f)) << "back at the board";
    }
}

TEST_F(TeacherPunishTest, ThePlayerWatchesTheSlapAndGetsTheViewBack) {
    gm->currentPoint = 50;
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
    HitBy(player);
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Attack; }, 6.f));
    EXPECT_FALSE(playerCam->IsActive) << "dragging does nothing while she slaps";
    Seconds(0.6f);
    // The camera has turned to the teacher, and she to the player.
    const Transform& cam = playerCam->camFPS->transform();
    const Vector3 toTeacher =
        glm::normalize(boss->transform().position() + Vector3(0, 0.15f, 0) - cam.position());
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // above 0.99 means within about 8 degrees.
    EXPECT_GT(glm::dot(cam.forward(), toTeacher), 0.99f);
    const Vector3 toPlayer = glm::normalize(kPlayerPos - Vector3(0, 0.15f, 0) - boss->transform().position());
    EXPECT_GT(glm::dot(boss->transform().forward(), toPlayer), 0.99f);
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Moving; }, 3.f));
    EXPECT_TRUE(playerCam->IsActive);
    // rotationX holds the turn about the vertical axis, hence the comparison with the y angle.
    EXPECT_NEAR(playerCam->rotationX, cam.eulerAngles().y, 0.5f)
        << "the next drag starts from where she left the view";
}

TEST_F(TeacherPunishTest, TheTwoAttackEndingsSoundDifferent) {
    // The special attack ends with a second slap, in the monkey chapter too; the normal one with a
    // medium-impact vibration.
    GameManager::currentChapter = 2;
    struct Case {
        bool special;
        int slaps;
        int mediumHaptics;
    };
    for (const Case& c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
        // No object is thrown here, so the target that a hit would have set is filled in by hand
        // before the attack starts.
        movement->target = classmate;
        boss->Attack();
        // Cleared between the start of the attack and its ending, which is called directly, so the
        // counts cover the ending alone.
        audio->ClearRecords();
        haptics->Clear();
        if (c.special)
            boss->OnAttack2Complete();
        else
            boss->OnAttackComplete();
        EXPECT_EQ(audio->PlayCount("teacher_slap"), c.slaps);
        EXPECT_EQ(haptics->Count(HapticPreset::MediumImpact), c.mediumHaptics);
        EXPECT_EQ(State(), BossState::Moving);
    }
    // The slap itself is the monkey's in chapter 2.
    audio->ClearRecords();
    // This time the records are cleared before the attack, so the slap within its first 0.6 s is
    // counted.
    movement->target = classmate;
    boss->Attack();
    Seconds(0.6f);
    EXPECT_EQ(audio->PlayCount("monkey_slap"), 1);
    EXPECT_EQ(audio->PlayCount("teacher_slap"), 0);
}
