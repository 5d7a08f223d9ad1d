// Special objects: panic runs, vomiting, and their sounds and effects.
#include "TeacherTest.h"

namespace {
class TeacherSpecialTest : public TeacherTest {
protected:
    // Maps the short names in the case table to the effect objects. An unknown name gives nullptr,
    // and the callers dereference the result, so a new name in the table needs a branch here. The
    // copy into a string makes == compare the text and not the pointers.
    GameObject* Fx(const char* name) {
        const std::string n = name;
        if (n == "bee") return boss->beeFx.get();
        if (n == "lightning") return boss->lightningFx.get();
        if (n == "fire") return boss->fireFx.get();
        return nullptr;
    }
    // Counts looping voices only, so a one-shot of the same clip doesn't pass for the scream.
    bool LoopPlaying(std::string_view clip) const {
        for (const auto& v : audio->voices())
            if (v.loop && v.clip->name() == clip) return true;
        return false;
    }
};
}  // namespace

TEST_F(TeacherSpecialTest, EachPanickingKindHasItsSoundsEffectAndEvent) {
    struct Case {
        ObjectType type;
        int chapter;
        const char* hit;   // what struck her
        const char* once;  // besides the hit line
        const char* loop;
        const char* fx;
        const char* event;
    };
    // A nullptr means that nothing of that kind is expected: the mouse has no extra sound, no
    // effect and no analytics event.
    const Case cases[] = {
        {ObjectType::Mouse, 1, "hit_fur", nullptr, "Scream-Long", nullptr, nullptr},
        {ObjectType::Mouse, 2, "hit_fur", nullptr, "monkey_scream_long", nullptr, nullptr},
        {ObjectType::BeeHive, 1, "hit_buzz", "bee_hive", "Scream-Long", "bee", "THROW_ARC_SUCCESS"},
        {ObjectType::ElectricGun, 1, "hit_zap", "electric", "teacher_zap", "lightning",
         "THROW_SHOOT_SUCCESS"},
        {ObjectType::ElectricGun, 2, "hit_zap", "electric", "monkey_scream_long", "lightning",
         "THROW_SHOOT_SUCCESS"},
        {ObjectType::FireBox, 1, "hit_fire", "FireToonish", "teacher_fire", "fire", "THROW_SHOOT_SUCCESS"},
        {ObjectType::FireBox, 2, "hit_fire", "FireToonish", "monkey_scream_long", "fire",
         "THROW_SHOOT_SUCCESS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << ObjectTypeName(c.type) << " in chapter " << c.chapter);
        GameManager::currentChapter = c.chapter;
        // A hit is ignored while she is immune, so each case waits until she is at the board and
        // open to hits again.
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching && !boss->IsImmortal; }, 15.f));
        // Cleared after the wait and right before the hit, so the cycle's own voice lines stay out
        // of the counts.
        audio->ClearRecords();
        haptics->Clear();
        analytics->Clear();
        HitBy(c.type, player);
        EXPECT_EQ(State(), BossState::HitSpecial);
        EXPECT_TRUE(boss->IsImmortal);
        EXPECT_EQ(audio->PlayCount("VaultDoor"), 1);
        EXPECT_EQ(audio->PlayCount(c.hit), 1);
        EXPECT_EQ(audio->PlayCount(c.chapter == 2 ? "monkey_trolled" : "teacher_damage"), 1);
        if (c.once) {
            EXPECT_EQ(audio->PlayCount(c.once), 1);
        }
        EXPECT_TRUE(LoopPlaying(c.loop));
        EXPECT_EQ(haptics->Count(HapticPreset::Failure), 1);
        // The soft tap of a regular hit must not come on top of the failure vibration.
        EXPECT_EQ(haptics->Count(HapticPreset::SoftImpact), 0);
        // The sum shows that the other event was not sent as well; the check below then tells
        // which of the two it was.
        EXPECT_EQ(analytics->Count("THROW_ARC_SUCCESS") + analytics->Count("THROW_SHOOT_SUCCESS"),
                  c.event ? 1 : 0);
        if (c.event) {
            EXPECT_EQ(analytics->Count(c.event), 1);
        }
        if (c.fx) {
            EXPECT_TRUE(Fx(c.fx)->activeSelf());
        }
        EXPECT_TRUE(animator->GetBool("Panic"));

        // Three runs to random places, then she calms down and walks back.
        ASSERT_TRUE(RunUntil([&] { return State() != BossState::HitSpecial; }, 10.f));
        // The counter keeps its value after the panic ends, which is why it can still be read
        // here; the diaper test starts from that leftover 3.
        EXPECT_EQ(movement->countPanicTime, 3);
        EXPECT_FALSE(animator->GetBool("Panic"));
        EXPECT_EQ(State(), BossState::Moving);
        EXPECT_FALSE(boss->IsImmortal);
        EXPECT_FALSE(LoopPlaying(c.loop)) << "the scream ends with the panic";
        if (c.fx) {
            EXPECT_FALSE(Fx(c.fx)->activeSelf());
        }
        ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 6.f));
        EXPECT_LT(DistanceTo(kTeachingPos), 0.5f);
    }
}

TEST_F(TeacherSpecialTest, ADiaperMakesHerVomitWhereSheStandsForThreeSeconds) {
    // Even after an earlier panic left its counter at 3, the vomiting runs its full time once.
    HitBy(ObjectType::Mouse, player);
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 15.f));
    ASSERT_EQ(movement->countPanicTime, 3);

    audio->ClearRecords();
    // Taken before the hit, so any step she makes while vomiting shows up as distance.
    const Vector3 where = boss->transform().position();
    HitBy(ObjectType::Diaper, classmate);
    EXPECT_EQ(State(), BossState::HitSpecial);
    EXPECT_TRUE(animator->GetTrigger("Vomit"));
    EXPECT_TRUE(LoopPlaying("teacher_vommit"));
    // Checks at 2.9 s and again at 3.1 s, either side of the 3 s the vomiting lasts.
    Seconds(2.9f);
    EXPECT_EQ(State(), BossState::HitSpecial);
    EXPECT_LT(glm::distance(boss->transform().position(), where), 0.05f) << "no panic runs while vomiting";
    Seconds(0.2f);
    EXPECT_NE(State(), BossState::HitSpecial);
    EXPECT_FALSE(boss->IsImmortal);
    EXPECT_FALSE(LoopPlaying("teacher_vommit"));
    // She was struck at the board and stayed there, so 3 s is enough, against the 6 s allowed for
    // a walk across the room.
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 3.f));
    // And the ordinary cycle carries on from there.
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
}

TEST_F(TeacherSpecialTest, ASpecialHitAtTheThrowersPlaceCancelsTheTurnBack) {
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Looking; }, 6.f));
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 5.f));
    // Thrown right after the look, while the after-look flag still holds; later the same hit would
    // only make her turn and look.
    HitBy(classmate);
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::LookingArroundAtPlayerPos; }, 5.f));
    HitBy(ObjectType::BeeHive, player);
    // A timer left running would send her home in the middle of the panic.
    EXPECT_FALSE(behaviour->corTurnBack);
    // Leaves room for the three panic runs and the walk back.
    ASSERT_TRUE(RunUntil([&] { return State() == BossState::Teaching; }, 20.f));
}
