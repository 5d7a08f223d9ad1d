// Aiming at, grabbing, carrying and throwing the room's loose objects, the respawn budget, and the
// three seconds in which a thrown object can hurt the boss.
#include "BossFightFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Ball.h"
#include "player/OutlineA.h"
#include "player/SpecialItem.h"

namespace {

class HoldTest : public BossFightTest {
protected:
    void SetUp() override {
        BossFightTest::SetUp();
        LoadFight();
        ASSERT_TRUE(PlayOpening());
        Boss().StopAllCoroutines();  // no skills in the way; she still takes hits
        for (const Ref<BF1Student>& s : Gm().listStudents) s->gameObject().SetActive(false);  // nor pupils
    }
    BF1HoldObject& Hold() { return *Fighter().holdObject; }
    // Puts the player so that the camera looks level at `object` from `distance` away.
    void StandBefore(DropObject& object, float distance) {
        const Vector3 p = object.transform().position();
        Fighter().GetComponent<Rigidbody>()->isKinematic(true);  // hold the player where placed
        Fighter().transform().position(Vector3(p.x, p.y - 1.1f, p.z - distance));
        Look(0, 0);
        Frames(2);
    }
    // Two loose objects lifted in the air side by side, out of everyone's way.
    std::pair<DropObject*, DropObject*> TwoObjects() {
        std::vector<DropObject*> all = FindAll<DropObject>();
        for (DropObject* d : all) {
            d->GetComponent<Rigidbody>()->isKinematic(true);
            d->transform().position(d->transform().position() + Vector3(0, 5, 0));  // out of the way
        }
        all[0]->transform().position({0, 1.3f, -1.0f});
        all[1]->transform().position({0.6f, 1.3f, -1.0f});
        return {all[0], all[1]};
    }
};

TEST_F(HoldTest, TheAimFindsObjectsWithinReachOnlyAndMovesTheOutlineWithTheAim) {
    auto [a, b] = TwoObjects();
    const float reach = Hold().reach;
    StandBefore(*a, reach + 0.05f + 0.15f);  // the ray ends short of its near face
    EXPECT_FALSE(Fighter().interactingObject);
    EXPECT_FALSE(Hold().grabButton->activeSelf());
    StandBefore(*a, reach - 0.3f);
    EXPECT_TRUE(Fighter().interactingObject == a);
    EXPECT_TRUE(Hold().grabButton->activeSelf());
    EXPECT_FALSE(Hold().grabAdIcon->activeSelf());
    EXPECT_TRUE(a->outline->registered());
    // From one to the other within reach: outline and candidate move in the same frame.
    LookAt(b->transform().position());
    Frames(1);
    EXPECT_TRUE(Fighter().interactingObject == b);
    EXPECT_TRUE(b->outline->registered());
    EXPECT_FALSE(a->outline->registered());
    // An object a pupil holds is passed over; the candidate stays.
    a->InUse = true;
    LookAt(a->transform().position());
    Frames(1);
    EXPECT_TRUE(Fighter().interactingObject == b);
    // Looking away clears it.
    Look(180, 0);
    Frames(1);
    EXPECT_FALSE(Fighter().interactingObject);
    EXPECT_FALSE(Hold().grabButton->activeSelf());
    EXPECT_FALSE(b->outline->registered());
}

TEST_F(HoldTest, CarryingAndThrowingFollowTheButtonsAndTheBudget) {
    auto [a, b] = TwoObjects();
    (void)b;
    Fighter().Throw();  // nothing carried: nothing happens
    EXPECT_FALSE(Hold().Busy);
    StandBefore(*a, 1.0f);
    Fighter().Grab();
    ASSERT_TRUE(Hold().Busy);
    EXPECT_TRUE(a->InUse);
    EXPECT_TRUE(a->transform().parent() == Hold().CarryPosition.get());
    EXPECT_TRUE(Hold().throwButton->activeSelf());
    EXPECT_FALSE(Hold().grabButton->activeSelf()) << "the grab button gives way to the throw button";
    EXPECT_TRUE(Fighter()._projection->listCircle[0]->gameObject().activeSelf()) << "the arc shows";
    Fighter().Grab();  // carrying already: nothing changes
    EXPECT_TRUE(Hold().CurrentDropObject == a);

    // The last immediate respawn: the object is back at its place 1.5 s after the throw.
    DropObject::numberInPool = 1;
    Fighter().Throw();
    EXPECT_FALSE(Hold().Busy);
    EXPECT_FALSE(a->InUse);
    EXPECT_FALSE(Hold().throwButton->activeSelf());
    EXPECT_FALSE(Fighter()._projection->listCircle[0]->gameObject().activeSelf());
    EXPECT_EQ(DropObject::numberInPool, 0);
    EXPECT_FALSE(a->usedByPlayer);
    Seconds(1.55f);
    EXPECT_LT(glm::distance(a->transform().position(), a->defaultPos), 0.05f);

    // With the budget spent the object is no longer the player's until a respawn runs.
    Fighter().transform().position(a->transform().position() + Vector3(0, 0, -1.0f));
    Fighter().transform().position(
        Vector3(Fighter().transform().position().x, 0, Fighter().transform().position().z));
    LookAt(a->transform().position());
    Frames(2);
    Fighter().Grab();
    ASSERT_TRUE(Hold().Busy);
    Fighter().Throw();
    EXPECT_TRUE(a->usedByPlayer);
    EXPECT_EQ(DropObject::numberInPool, 0);
    Seconds(4.4f);
    EXPECT_TRUE(a->usedByPlayer);
    ASSERT_TRUE(RunUntil(0.2f, [&] { return !a->usedByPlayer; }))
        << "the end of the flight respawns it, 4.5 s after the throw";
    EXPECT_LT(glm::distance(a->transform().position(), a->defaultPos), 0.05f);
}

TEST_F(HoldTest, AThrownObjectHurtsTheBossOnceAndOnlyWithinThreeSeconds) {
    DropObject& object = *FindAll<DropObject>()[0];
    const Vector3 before = Boss().transform().position() + Vector3(0, 1.2f, -0.8f);
    // Flung at her: one hit, however often it bounces on her.
    object.transform().position(before);
    object.Drop(Vector3(0, 0.3f, 1));
    Seconds(1.5f);
    EXPECT_EQ(Gm().currentBossHP(), 95);
    EXPECT_FALSE(object.dropChecking);
    object.Drop(Vector3(0, 0, 0));  // dropped on the spot, it checks again...
    object.transform().position({0, 0.5f, -2.5f});
    Seconds(3.1f);
    EXPECT_FALSE(object.dropChecking) << "...for three seconds";
    object.GetComponent<Rigidbody>()->velocity(Vector3(0));
    object.transform().position(before);
    object.GetComponent<Rigidbody>()->AddForce(Vector3(0, 0.3f, 1) * 3.f, ForceMode::Impulse);
    Seconds(1.5f);
    EXPECT_EQ(Gm().currentBossHP(), 95) << "a touch after the window costs her nothing";
}

TEST_F(HoldTest, ASpecialSpotCostsAWatchedAdAndHandsOverItsObject) {
    SpecialItem* hive = nullptr;
    for (SpecialItem* s : FindAll<SpecialItem>())
        if (s->type == ObjectType::BeeHive) hive = s;
    ASSERT_TRUE(hive);
    Fighter().GetComponent<Rigidbody>()->isKinematic(true);
    Fighter().transform().position(hive->transform().position() + Vector3(0, 0, -1.0f));
    LookAt(hive->transform().position() + Vector3(0, 0.4f, 0));
    Frames(2);
    ASSERT_TRUE(Fighter().interactingSpecialObject == hive);
    EXPECT_TRUE(Hold().grabAdIcon->activeSelf());
    Fighter().Grab();
    ASSERT_EQ(ads.rewarded.size(), 1u);
    ads.rewarded.clear();  // dismissed
    EXPECT_FALSE(Hold().Busy);
    Fighter().Grab();
    ads.WatchRewarded();
    ASSERT_TRUE(Hold().Busy);
    ASSERT_TRUE(Hold().currentSpecialItem);
    EXPECT_EQ(Hold().currentSpecialItem->type, ObjectType::BeeHive);
    EXPECT_TRUE(Fighter()._projection->listCircle[0]->gameObject().activeSelf());
}

}  // namespace
