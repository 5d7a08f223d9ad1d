// The club smash and the rocket salvo: where they land and whom they hurt.
#include "BossFightFixture.h"
#include "bossfight/BF1BossSkill.h"
#include "bossfight/BF1BossSkillObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "player/ItemPool.h"
#include "player/ItemPoolManager.h"

namespace {

// Every case begins after the opening has played, with the coroutines of the boss and the listed
// pupils stopped. Hearts lost later in a test can then be put down to the skill it called.
class SkillTest : public BossFightTest {
protected:
    void SetUp() override {
        BossFightTest::SetUp();
        LoadFight();
        ASSERT_TRUE(PlayOpening());
        Boss().StopAllCoroutines();  // the test calls the skills
        for (const Ref<BF1Student>& s : Gm().listStudents) {
            s->StopAllCoroutines();
            // Stopping the coroutines does not by itself halt a walk already under way. The tests
            // take pupils' positions as targets, so the pupils must stay where they stand.
            s->agent()->isStopped(true);
        }
    }
    BF1BossSkill& Skill() { return *Boss().bossSkill; }
    int ActiveMarkers() {
        int n = 0;
        for (ItemPool* p : FindAll<ItemPool>())
            n += p->gameObject().activeInHierarchy() && p->gameObject().name().starts_with("Danger");
        // Each active marker adds one, since the bool counts as 0 or 1. Pooled markers that are
        // switched off add nothing.
        return n;
    }
};

TEST_F(SkillTest, TheClubLandsAtTheTargetsSpotWithItsDepthCapped) {
    BF1BossSkill& plain = GameObject::Create("Skill").AddComponent<BF1BossSkill>();  // the defaults
    struct Case {
        Vector3 target, lands;
    };
    // The point keeps the target's x and always lies at y -0.1, whatever the target's height. A
    // depth of 1.0 moves on by 0.14 to 1.14, but a depth of 0.2 lands at 0.84 and not at 0.34, so
    // near targets do not draw the club all the way in.
    for (const Case& c :
         {Case{{0.3f, 0.7f, 1.0f}, {0.3f, -0.1f, 1.14f}}, Case{{-0.2f, 0, 0.2f}, {-0.2f, -0.1f, 0.84f}}}) {
        const Vector3 p = plain.SmashPoint(c.target);
        EXPECT_NEAR(glm::distance(p, c.lands), 0, 1e-5) << c.target.z;
    }
}

TEST_F(SkillTest, ASmashHurtsTheFighterItWasAimedAtWhoStaysPut) {
    BF1Student& pupil = Pupil(2);
    Skill().DoSkill1(pupil.transform().position());
    EXPECT_TRUE(Skill().gay->gameObject().activeSelf());
    Seconds(1.2f);
    EXPECT_EQ(pupil.currentHP(), 2);
    Seconds(1.0f);
    EXPECT_FALSE(Skill().gay->gameObject().activeSelf()) << "put away a second after the swing";
}

// The marker on the floor tells the truth: inside its ring the blast reaches a fighter, a step
// past its edge it does not.
TEST_F(SkillTest, ARocketHurtsWhoStandsInsideItsMarkerAndSparesWhoStandsPastItsEdge) {
    struct Case {
        float offset;  // from the rocket's end point to the fighter's feet, m
        int hearts;
    };
    // An untouched pupil has 3 hearts and one rocket costs one. The offsets bracket the edge: the
    // checks hold only if the ring's radius is above 0.3 m and at most 0.7 m.
    const Case cases[] = {{0.f, 2}, {0.3f, 2}, {0.7f, 3}, {1.0f, 3}};
    std::vector<Vector3> targets;
    // The rocket's end point is shifted, not the pupil, and only along x, so the offset is also
    // the distance on the floor.
    for (size_t i = 0; i < std::size(cases); ++i)
        targets.push_back(Pupil(i).transform().position() + Vector3(cases[i].offset, 0, 0));
    Skill().DoSkill2(targets);
    Frames(1);
    // If no active marker with a mesh is found this stays 0. The comparison with the hurt pupils
    // then fails, so a missing ring cannot pass unnoticed.
    float radius = 0;  // the marker's ring, as drawn
    for (ItemPool* p : FindAll<ItemPool>())
        if (p->gameObject().activeInHierarchy() && p->gameObject().name().starts_with("Danger"))
            if (MeshRenderer* r = p->GetComponent<MeshRenderer>(); r && r->mesh)
                radius = r->mesh->bounds().size().x * 0.5f * p->transform().lossyScale().x;
    Seconds(2.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Pupil(i).currentHP(), cases[i].hearts) << cases[i].offset << " m off";
        EXPECT_EQ(cases[i].offset < radius, cases[i].hearts < 3) << "the ring of " << radius << " m";
    }
}

TEST_F(SkillTest, RocketsHitWhereTheirFightersStoodAndMissThoseWhoLeft) {
    BF1Student& stays = Pupil(0);
    BF1Student& leaves = Pupil(3);
    // The first and third rockets share one end point, so the pupil who stays should lose two of
    // three hearts.
    const Vector3 targets[] = {stays.transform().position(), leaves.transform().position(),
                               stays.transform().position()};
    Skill().DoSkill2(targets);
    Frames(1);
    EXPECT_GE(ActiveMarkers(), 1);
    // The move comes after the targets were handed over. A rocket that followed its fighter
    // instead of flying to the given point would cost this pupil a heart.
    leaves.transform().position(leaves.transform().position() + Vector3(0, 0, 1.5f));
    Seconds(0.4f);
    EXPECT_EQ(ActiveMarkers(), 3);
    EXPECT_EQ(Plays("cast_aoe"), 0);
    Seconds(0.3f);
    EXPECT_EQ(Plays("cast_aoe"), 3);
    Seconds(1.0f);
    EXPECT_EQ(stays.currentHP(), 1) << "two rockets on one spot hurt twice";
    EXPECT_EQ(leaves.currentHP(), 3);
    EXPECT_EQ(Plays("hit_aoe"), 3);
    // With the waits above this makes a little over 3.1 s since the salvo began, just past the
    // markers' three seconds.
    Seconds(1.4f);
    EXPECT_EQ(ActiveMarkers(), 0) << "the markers go three seconds after they were placed";
}

}  // namespace
