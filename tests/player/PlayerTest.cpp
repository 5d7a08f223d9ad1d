// The player's hand: equipping, the throw and its preview, and what the camera rests on.
#include "PlayerFixture.h"
#include "platform/physics/BoxCollider.h"
#include "player/ActionItem.h"
#include "player/SpecialItem.h"
#include "shell/GameLayers.h"
#include "shell/ScriptedAds.h"
#include "shell/StringConst.h"
#include "support/AllocationCounter.h"

using namespace prank;

// Equip copies the catalogue row onto the pooled ball: damage 5 stays damage, and rewardActionCoin
// 2 arrives as the ball's money. It also sets the thrower and the teacher as the ball's owner and
// target.
TEST_F(PlayerTest, StartsWithAnEmptyHandAndHoldsWhatIsEquipped) {
    MakePlayer({0, 0.9f, 6}, false);
    EXPECT_EQ(player->currentBall.get(), nullptr) << "nothing in the hand until the item panel fills it";
    player->Equip(catalogue->Items[0]);
    Ball* held = player->currentBall.get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, ObjectType::PaperBall);
    EXPECT_EQ(held->damage, 5);
    EXPECT_EQ(held->money, 2);
    EXPECT_EQ(held->owner.get(), player);
    EXPECT_EQ(held->target.get(), &teacher->transform());
    EXPECT_EQ(held->transform().parent(), player->throwPos.get());
    // Zero in local space means the ball sits exactly on the hand point, so it follows when the
    // hand turns.
    EXPECT_EQ(held->transform().localPosition(), vec::zero);
    EXPECT_TRUE(DotsShown());
}

// Going from paper ball to eraser without a throw must park the first ball, or every change of
// item would leave one active.
TEST_F(PlayerTest, EquippingReturnsWhatWasInTheHandFirst) {
    MakePlayer();
    Ball* paper = player->currentBall.get();
    paper->isHitted = true;
    player->Equip(catalogue->Items[1]);
    EXPECT_TRUE(InPool(*paper));
    Ball* eraser = player->currentBall.get();
    ASSERT_NE(eraser, nullptr);
    EXPECT_EQ(eraser->type, ObjectType::Eraser);
    EXPECT_EQ(eraser->damage, 8);
    EXPECT_FALSE(eraser->isHitted);
    // InPool looks only at whether the ball is active. This count walks the pool's children and
    // finds no paper ball still in use there.
    EXPECT_EQ(ActiveInPool(ObjectType::PaperBall), 0);
}

TEST_F(PlayerTest, AThrowLeavesTheHandAlongTheAimLiftedAndPulledLeft) {
    MakePlayer();
    Aim(90);  // facing +x: forward is +x, right is -z
    // Taken before the throw, because ThrowBall clears currentBall and the flying ball could not
    // be reached through the player afterwards.
    Ball* ball = player->currentBall.get();
    player->ThrowBall();
    EXPECT_EQ(ball->transform().parent(), nullptr);
    EXPECT_EQ(player->currentBall.get(), nullptr);
    EXPECT_FALSE(player->currentItemData.has_value());
    EXPECT_FALSE(DotsShown());
    EXPECT_EQ(audio->PlayCount("ThrowItem"), 1);
    Frames(1);
    // 1 kg: forward x 20 + up x 0.5 - right x 0.1, gravity aside.
    const Vector3 v = ball->body()->velocity();
    EXPECT_NEAR(v.x, 20.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.1f, 1e-3f);
    // Gravity has already worked on the lift of 0.5 m/s. At 9.81 m/s² the tolerance of 0.4 allows
    // about 0.04 s of fall and still demands an upward speed.
    EXPECT_NEAR(v.y, 0.5f, 0.4f);
}

TEST_F(PlayerTest, AThrowWithAnEmptyHandDoesNothing) {
    MakePlayer();
    player->ThrowBall();
    // Forgets the first throw's sound, so the count of 0 below speaks for the second throw alone.
    audio->ClearRecords();
    player->ThrowBall();
    EXPECT_EQ(audio->PlayCount("ThrowItem"), 0);
}

// The gun itself never flies: ThrowBall parks it and sends a pooled bullet in its place, so the
// hand is empty without a frame passing.
TEST_F(PlayerTest, TheElectricGunFiresOneLightningBulletAndGoesBackAtOnce) {
    MakePlayer();
    player->Equip({.type = ObjectType::ElectricGun, .damage = 12});
    Ball* gun = player->currentBall.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(DotsShown()) << "a straight shot has its preview";
    player->ThrowBall();
    EXPECT_TRUE(InPool(*gun));
    EXPECT_EQ(player->currentBall.get(), nullptr);
    int flying = 0;
    std::vector<LightningBullet*> bullets;
    engine->FindObjectsOfType(bullets);
    for (LightningBullet* b : bullets) flying += b->isFlying;
    EXPECT_EQ(flying, 1);
    // Guards the index below, and together with the flying count shows that the one bullet found
    // is the one fired.
    ASSERT_EQ(bullets.size(), 1u);
    // The item's damage of 12 has to travel on to the bullet, since the gun is already back in its
    // pool when the bullet lands.
    EXPECT_EQ(bullets[0]->dame, 12);
    EXPECT_EQ(bullets[0]->owner.get(), player);
}

TEST_F(PlayerTest, ADiaperHasNoPreviewAndLeavesTheHandEmpty) {
    // With the teacher's centre 1 m ahead, her front face is 0.7 m from the hand.
    MakePlayer({0, 0.9f, 1});
    player->Equip({.type = ObjectType::Diaper, .damage = 20});
    EXPECT_FALSE(DotsShown());
    player->ThrowBall();
    EXPECT_EQ(player->currentBall.get(), nullptr);
    // No frame runs between the throw and this check, so the hit is scored inside ThrowBall
    // itself, worth the item's damage of 20.
    EXPECT_EQ(Points(), 20);
    EXPECT_EQ(ActiveInPool(ObjectType::Diaper), 0);
}

TEST_F(PlayerTest, ThePreviewTurnsGreenWhenTheArcEndsOnTheTeacher) {
    // The 30-step arc ends 12 m ahead and 1.5 m down; seen from the camera its end lies behind
    // the teacher standing 6 m ahead.
    MakePlayer({0, 0.9f, 6});
    // From the camera at 1.2 m the ray drops about 1.7 m over 12.2 m. At her front face, z = 5.7,
    // it is still some 0.37 m up, inside her 1.8 m box.
    Frames(2);
    EXPECT_TRUE(DotsAre(Projection::kOnTarget));
    // At 25 degrees the ray passes more than 2.5 m beside her at her distance, far outside her
    // half width of 0.3 m.
    Aim(25);
    Frames(2);
    EXPECT_TRUE(DotsAre(Projection::kOffTarget));
    // Far beyond the end of the arc: the ray toward its end, 1.5 m down, dips into the floor first.
    Aim(0);
    // The same ray now meets the floor near z = 8.3, before the slab ends at z = 10 and long
    // before it could reach her.
    teacher->transform().position({0, 0.9f, 30});
    Frames(2);
    EXPECT_TRUE(DotsAre(Projection::kOffTarget)) << "the floor is in the way";
}

TEST_F(PlayerTest, LookingAtASpecialItemForThreeSecondsEmptiesTheRingOnce) {
    MakePlayer();
    player->ThrowBall();  // empty hand: only the looks run
    GameObject& poster = GameObject::Create("Poster");
    poster.layer(GameLayers::InteractableObject);
    poster.transform().position({0, 1.2f, 0.2f});
    poster.AddComponent<BoxCollider>().size({0.3f, 0.3f, 0.05f});
    poster.AddComponent<SpecialItem>().type = ObjectType::BeeHive;
    Image& ring = *player->interactFillImage;
    GameObject& icon = *player->interactFillAdsIcon;

    // The look reaches 0.4 m: its face 0.475 m from the camera is out of reach, 0.375 m within.
    poster.transform().position({0, 1.2f, 0.3f});
    Frames(3);
    EXPECT_FALSE(player->isHittingSpecial);
    EXPECT_FALSE(ring.gameObject().activeSelf());
    poster.transform().position({0, 1.2f, 0.2f});
    // Just short of the three seconds, so the ring must be showing and not yet empty.
    Seconds(2.9f);
    EXPECT_TRUE(player->isHittingSpecial);
    EXPECT_TRUE(ring.gameObject().activeSelf());
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_GT(ring.fillAmount(), 0.0f);
    Aim(90);
    Frames(2);
    EXPECT_FALSE(player->isHittingSpecial);
    EXPECT_FALSE(ring.gameObject().activeSelf());
    EXPECT_FALSE(icon.activeSelf());
    // Looking away refills the ring as well as hiding it, so an interrupted look leaves no
    // progress for the next one.
    EXPECT_EQ(ring.fillAmount(), 1.0f);

    Aim(0);
    // A full three seconds are needed again; the extra 0.1 s leaves room for the frames in which
    // the look is picked up.
    Seconds(3.1f);
    EXPECT_EQ(ring.fillAmount(), 0.0f);
    Seconds(2);
    EXPECT_EQ(ring.fillAmount(), 0.0f) << "one fill per look: it does not start over while she stays";
}

TEST_F(PlayerTest, ASpecialItemLookedAtAsksForOneAdWhoseRewardUnlocksAndEquipsItsRow) {
    ScriptedAds ads;
    // The hand starts empty, so a ball found in it later can only have come from the reward.
    MakePlayer({0, 0.9f, 6}, false);
    GameObject& rowGo = GameObject::Create("EraserRow");
    ActionItem& row = rowGo.AddComponent<ActionItem>();
    ActionItemData eraser = catalogue->Items[1];
    eraser.buyQuantity = 2;
    eraser.cost = 100;
    eraser.cooldownTime = 2;
    row.InitItem(eraser);
    // Takes the item panel's part: using the row puts it in the hand. Equipping the row rather
    // than its plain data lets the player remember which row to charge for the throw.
    row.OnUseItem = [&](ActionItem& r) { player->Equip(r); };
    GameObject& shelf = GameObject::Create("Shelf");
    shelf.layer(GameLayers::InteractableObject);
    shelf.transform().position({0, 1.2f, 0.2f});
    shelf.AddComponent<BoxCollider>().size({0.3f, 0.3f, 0.05f});
    SpecialItem& special = shelf.AddComponent<SpecialItem>();
    special.type = ObjectType::Eraser;
    special.actionItem = &row;

    Seconds(2.9f);
    EXPECT_TRUE(ads.rewarded.empty()) << "not before the ring has run down";
    Seconds(0.2f);
    ASSERT_EQ(ads.rewarded.size(), 1u);
    // Long enough for a second full countdown, had the look started over.
    Seconds(3);
    EXPECT_EQ(ads.rewarded.size(), 1u) << "one ad per look";
    EXPECT_EQ(player->currentBall.get(), nullptr) << "nothing before the reward";
    // The reward adds buyQuantity, here 2, to the row and then uses the row, which runs OnUseItem
    // and so equips the eraser.
    ads.WatchRewarded();
    EXPECT_EQ(row.amount, 2);
    EXPECT_EQ(analytics->Count("REWARD_TOOL_Eraser"), 1);
    EXPECT_EQ(analytics->Count("SELECT_TOOL_Eraser"), 1);
    ASSERT_NE(player->currentBall.get(), nullptr);
    EXPECT_EQ(player->currentBall->type, ObjectType::Eraser);
    EXPECT_EQ(player->currentActionItem.get(), &row);
    // Its throw spends one of the row's uses.
    Aim(90);
    Frames(1);
    player->ThrowBall();
    // The use is charged on throwing, not on equipping: the amount was still 2 with the eraser in
    // the hand.
    EXPECT_EQ(row.amount, 1);
    EXPECT_TRUE(row.coolingDown());
}

TEST_F(PlayerTest, LookingAtAClassmateForThreeSecondsMakesOneGreeting) {
    MakePlayer();
    player->ThrowBall();
    GameObject& pupil = GameObject::Create("Classmate");
    pupil.layer(GameLayers::Player);
    pupil.transform().position({0, 1.2f, 0.6f});
    pupil.AddComponent<BoxCollider>().size({0.4f, 0.4f, 0.4f});
    pupil.AddComponent<AudioSource>();
    Student& classmate = pupil.AddComponent<Student>();
    classmate.player = player;
    // Sums the plays of all greeting clips, so the test does not depend on which one is chosen.
    auto hellos = [&] {
        int n = 0;
        for (auto clip : StringConst::SOUND_STUDENT_HELLO) n += audio->PlayCount(clip);
        return n;
    };
    // The look reaches 1 m: her front 1.2 m from the camera is out of reach, 0.6 m within.
    pupil.transform().position({0, 1.2f, 1.2f});
    Frames(3);
    EXPECT_FALSE(player->isHittingStudent);
    pupil.transform().position({0, 1.2f, 0.6f});
    Seconds(2.9f);
    EXPECT_EQ(hellos(), 0);
    Seconds(0.2f);
    EXPECT_EQ(hellos(), 1);
    // Longer than another whole countdown, so a timer that restarted by itself would show up as a
    // second greeting.
    Seconds(4);
    EXPECT_EQ(hellos(), 1) << "staying on her greets once";
    // Two frames turned away end the look, which is what allows the next greeting.
    Aim(90);
    Frames(2);
    Aim(0);
    Seconds(3.1f);
    EXPECT_EQ(hellos(), 2) << "looking away and back greets again";
}

TEST_F(PlayerTest, HoldingAnItemCostsNoAllocationFromFrameToFrame) {
    MakePlayer();
    GameObject& pupil = GameObject::Create("Classmate");
    pupil.layer(GameLayers::Player);
    // Straight ahead but with her front 3 m from the camera, beyond the 1 m look, so no greeting
    // falls into the measured frames.
    pupil.transform().position({0, 1.2f, 3});
    pupil.AddComponent<BoxCollider>().size({0.4f, 0.4f, 0.4f});
    for (ObjectType held : {ObjectType::PaperBall, ObjectType::PaperClip}) {
        // Equipping stays outside the counted stretch; only the frames of holding the item must be
        // free of allocations.
        player->Equip({.type = held});
        Frames(30);  // warm-up: containers grow to their working size
        alloc_counter::Begin();
        Frames(60);
        EXPECT_EQ(alloc_counter::End(), 0) << ObjectTypeName(held);
    }
}
