// The chapter scene is wired the way the game's components expect: every reference they follow
// is set, the templates carry the tags, bodies and parts their kinds use, and the models provide
// the gestures and animation events the characters drive.
#include "ChapterFixture.h"
#include "classroom/BossAnimation.h"
#include "content/ChapterScene.h"
#include "platform/anim/Animator.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenTransition.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Ball.h"
#include "player/Bullet.h"
#include "player/FireBox.h"
#include "player/LightningBullet.h"
#include "player/Mouse.h"
#include "player/ObjectPools.h"
#include "player/OutlineA.h"
#include "player/Projection.h"
#include "player/SpecialItem.h"
#include "player/WaterBall.h"
#include "screens/FlyMoney.h"
#include "screens/LoadingCanvas.h"
#include "screens/PopupBusted.h"
#include "shell/DataContainer.h"
#include "shell/GameLayers.h"

namespace {

// Every test starts from a freshly loaded Chapter 1 and reads the wiring as it stands, mostly
// without running a frame. The static helpers look into an animator's controller instead of
// playing it, so a gesture's events can be checked without waiting for its clip.
class Wiring : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        Load("Chapter 1");
    }
    // A negative id is taken as "no such parameter"; id 0 counts as found.
    static bool HasParameter(const Animator& a, const char* name) { return a.ParameterId(name) >= 0; }
    // The time of the named event in the named state's clip; -1 when it has none.
    static float EventTime(const Animator& a, const char* state, const char* event) {
        // The index is tested before it is cast: -1 as a size_t would be a huge subscript. An
        // unknown state, a state without a clip and a clip without the event all give -1, while an
        // event at the very start of a clip gives 0.
        const auto& c = *a.controller();
        const int s = c.FindState(state);
        if (s < 0 || !c.states()[static_cast<size_t>(s)].clip) return -1;
        for (const AnimationEvent& e : c.states()[static_cast<size_t>(s)].clip->events())
            if (e.function == event) return e.time;
        return -1;
    }
    // The state has to exist in the controller, since its index goes straight into the subscript.
    // The result is what an end event's time is measured against.
    static float Duration(const Animator& a, const char* state) {
        const auto& c = *a.controller();
        return c.states()[static_cast<size_t>(c.FindState(state))].duration();
    }
};

// The references between the three components are compared by address, not just for being set: a
// link to some other boss or behaviour would be non-null and still wrong.
TEST_F(Wiring, TheTeachersThreeComponentsKnowEachOtherAndHerProps) {
    Boss& boss = Teacher();
    EXPECT_TRUE(boss.CompareTag("Boss"));
    EXPECT_NE(boss.GetComponent<Collider>(), nullptr);
    EXPECT_NE(boss.GetComponent<NavMeshAgent>(), nullptr);
    EXPECT_NE(boss.audioSource(), nullptr);
    // ASSERT, because the lines below follow these references; EXPECT would carry on into a null
    // one.
    ASSERT_TRUE(boss.bossBehaviour && boss.bossMovement && boss.model);
    // The list holds pointers to the boss's own Ref fields, so one * reaches the Ref and -> goes
    // on to the effect object.
    for (const Ref<GameObject>* fx :
         {&boss.lightningFx, &boss.fireFx, &boss.beeFx, &boss.angryFx, &boss.fireAngryFx, &boss.hitFx}) {
        ASSERT_TRUE(*fx);
        EXPECT_FALSE((*fx)->activeSelf()) << (*fx)->name() << " shows before anything happened";
    }
    BossBehaviour& b = *boss.bossBehaviour;
    EXPECT_EQ(b.boss.get(), &boss);
    EXPECT_EQ(b.bossMovement.get(), boss.bossMovement.get());
    ASSERT_TRUE(b.boxChat && b.boxChatText && b.ruler);
    EXPECT_FALSE(b.ruler->activeSelf());
    BossMovement& m = *boss.bossMovement;
    EXPECT_EQ(m.boss.get(), &boss);
    EXPECT_EQ(m.bossBehaviour.get(), &b);
    ASSERT_TRUE(m.teachingPos && m.bossAnimation);
    // Her walks end on the floor in front of the board.
    NavMeshHit hit;
    // The search radius is 0.2, so a teaching position further than that from the navigation mesh
    // fails.
    EXPECT_TRUE(Navigation::SamplePosition(m.teachingPos->position(), hit, 0.2f));
}

// The slap's end event is what ends her attack, so it has to exist and come when the clip is over:
// earlier would cut the gesture, and without it she would stay in the attack.
TEST_F(Wiring, TheTeachersModelHasEveryGestureAndBothAttackEventsAtTheirEnds) {
    Animator* a = Teacher().bossMovement->bossAnimation->animator();
    ASSERT_NE(a, nullptr);
    // AttackIndex chooses between the slaps: 0 leads to the state Attack, 1 to Attack2.
    for (const char* p :
         {"Walk", "Teach", "Panic", "AttackIndex", "Attack", "SitDown", "StandUp", "Scold", "Vomit"})
        EXPECT_TRUE(HasParameter(*a, p)) << p;
    // This also catches a missing event: EventTime then gives -1, which is 2 away from the end of
    // a 1 s clip and far outside the tolerance.
    EXPECT_NEAR(EventTime(*a, "Attack", "OnAttackComplete"), Duration(*a, "Attack"), 1e-4f);
    EXPECT_NEAR(EventTime(*a, "Attack2", "OnAttack2Complete"), Duration(*a, "Attack2"), 1e-4f);
}

// Each classmate carries several possible models as children, and any of them may be the one
// picked, so all are checked and not just the one in use.
TEST_F(Wiring, ClassmatesHaveModelsToChooseFromWithThrowAndWaveEvents) {
    StudentManager& sm = *Find<StudentManager>();
    EXPECT_EQ(sm.boss.get(), &Teacher());
    EXPECT_EQ(sm.player.get(), &ThePlayer());
    ASSERT_EQ(sm.listStudent.size(), static_cast<size_t>(ChapterScene::kClassmates));
    for (const Ref<Student>& ref : sm.listStudent) {
        ASSERT_TRUE(ref);
        const Student& s = *ref;
        EXPECT_TRUE(s.CompareTag("Student"));
        EXPECT_EQ(s.gameObject().layer(), GameLayers::Player);
        EXPECT_NE(s.GetComponent<Collider>(), nullptr);
        EXPECT_TRUE(s.poisonEffect);
        // Every child but the last is a model the pupil may pick.
        const Transform& t = s.transform();
        // One model and the last child make two. With a single child the loop below would run zero
        // times and the test would pass without having seen a model.
        ASSERT_GE(t.childCount(), 2);
        EXPECT_EQ(t.GetChild(t.childCount() - 1)->gameObject().GetComponent<BossAnimation>(), nullptr);
        // Stops before the last child: with four children it visits 0, 1 and 2.
        for (int i = 0; i + 1 < t.childCount(); ++i) {
            const GameObject& model = t.GetChild(i)->gameObject();
            BossAnimation* anim = model.GetComponent<BossAnimation>();
            ASSERT_NE(anim, nullptr) << model.name();
            EXPECT_TRUE(anim->ThrowPos) << model.name();
            Animator* a = anim->animator();
            ASSERT_NE(a, nullptr);
            for (const char* p :
                 {"Read", "HandUp", "LookArround", "Wave", "Throw", "SitDown", "StandUp", "Left", "Right"})
                EXPECT_TRUE(HasParameter(*a, p)) << p;
            // The ball has to appear in the hand before it can be let go. The two checks also
            // prove that both events exist: a missing spawn gives -1 and fails the first, a
            // missing release gives -1 and cannot be later than the spawn.
            const float spawn = EventTime(*a, "Throw", "OnSpawnBall"),
                        release = EventTime(*a, "Throw", "OnThrowBall");
            EXPECT_GE(spawn, 0);
            EXPECT_GT(release, spawn);
            EXPECT_NEAR(EventTime(*a, "Wave", "OnWaveComplete"), Duration(*a, "Wave"), 1e-4f);
        }
    }
}

// Follows the chain from the pupil to the camera to the throwing position, then checks the dots of
// the preview and the ghost ball.
TEST_F(Wiring, ThePlayersPupilSeesThroughTheMainCameraAndHoldsAPreview) {
    Player& p = ThePlayer();
    ASSERT_TRUE(p.throwPos && p._projection && p.ballProjectionPrefab && p.playerCam && p.interactFillImage &&
                p.interactFillAdsIcon);
    EXPECT_EQ(p.GetComponent<Collider>(), nullptr) << "a collider would block the player's own look rays";
    PlayerCam& cam = *p.playerCam;
    ASSERT_TRUE(cam.camFPS && cam.playerModel);
    EXPECT_TRUE(cam.camFPS->CompareTag("MainCamera"));
    // The tag alone does not show that this is the camera Camera::main() finds, so the two are
    // compared by address.
    EXPECT_EQ(Camera::main(), cam.camFPS->GetComponent<Camera>());
    EXPECT_TRUE(p.throwPos->IsChildOf(cam.camFPS->transform())) << "throws go where the player looks";
    const Projection& proj = *p._projection;
    EXPECT_GE(proj.listCircle.size(), 20u);
    for (const Ref<SpriteRenderer>& dot : proj.listCircle) EXPECT_TRUE(dot);
    // The parts are checked on an instance made from the template, which is destroyed again so
    // that it does not stay in the scene.
    GameObject& ghost = p.ballProjectionPrefab->Instantiate();
    EXPECT_NE(ghost.GetComponent<Ball>(), nullptr);
    EXPECT_NE(ghost.GetComponent<Rigidbody>(), nullptr);
    Destroy(ghost);
}

// A pool's place in the list is the numeric value of its ObjectType, so a kind can serve as the
// index. A new kind needs its pool at the matching place.
TEST_F(Wiring, PoolsHoldTheTenKindsInOrderAndBothBullets) {
    ObjectPools& pools = ObjectPools::Instance();
    ASSERT_EQ(pools.listPool.size(), static_cast<size_t>(kObjectTypeCount));
    for (int k = 0; k < kObjectTypeCount; ++k) {
        SCOPED_TRACE(std::string(ObjectTypeName(static_cast<ObjectType>(k))));
        ASSERT_TRUE(pools.listPool[static_cast<size_t>(k)] && pools.listPool[static_cast<size_t>(k)]->prefab);
        GameObject& go = pools.listPool[static_cast<size_t>(k)]->prefab->Instantiate();
        Ball* ball = go.GetComponent<Ball>();
        ASSERT_NE(ball, nullptr);
        // Catches pools in the wrong order: with 3 and 4 swapped, the object from place 3 would
        // report type 4.
        EXPECT_EQ(static_cast<int>(ball->type), k);
        EXPECT_TRUE(go.CompareTag("Ball"));
        ASSERT_TRUE(ball->_rb);
        EXPECT_TRUE(ball->_rb->isKinematic()) << "held objects rest kinematic in the hand";
        ASSERT_NE(go.GetComponent<Collider>(), nullptr);
        // Thrown objects are solid, while the bullets further down are triggers.
        EXPECT_FALSE(go.GetComponent<Collider>()->isTrigger());
        const ObjectType type = ball->type;
        // Only these kinds must have a place for bullets to start from; the others may leave it
        // unset.
        if (Ball::IsStraght(type) || type == ObjectType::FireBox) {
            EXPECT_TRUE(ball->spawnBulletPos);
        }
        // The cast gives null for the other kinds, which skips the block. The comparisons at the
        // end of the loop make sure that a kind with the wrong class does not slip through by
        // being skipped.
        if (auto* w = dynamic_cast<WaterBall*>(ball)) {
            EXPECT_TRUE(w->model && w->hitFx && !w->hitFx->activeSelf());
        }
        if (auto* f = dynamic_cast<FireBox*>(ball)) {
            EXPECT_TRUE(f->flameEffect && !f->flameEffect->activeSelf());
        }
        if (auto* m = dynamic_cast<Mouse*>(ball)) {
            ASSERT_NE(m->agent(), nullptr);
            EXPECT_FALSE(m->agent()->enabled()) << "the mouse flies first, runs after landing";
        }
        // Checked in both directions: the kind must have its own class, and no other kind may have
        // it.
        EXPECT_EQ(dynamic_cast<WaterBall*>(ball) != nullptr, type == ObjectType::WaterBall);
        EXPECT_EQ(dynamic_cast<Mouse*>(ball) != nullptr, type == ObjectType::Mouse);
        EXPECT_EQ(dynamic_cast<FireBox*>(ball) != nullptr, type == ObjectType::FireBox);
        Destroy(go);
    }
    ASSERT_EQ(pools.listBulletPool.size(), 2u);
    for (int b = 0; b < 2; ++b) {
        ASSERT_TRUE(pools.listBulletPool[static_cast<size_t>(b)] &&
                    pools.listBulletPool[static_cast<size_t>(b)]->prefab);
        GameObject& go = pools.listBulletPool[static_cast<size_t>(b)]->prefab->Instantiate();
        EXPECT_TRUE(go.CompareTag("Bullet"));
        ASSERT_NE(go.GetComponent<Collider>(), nullptr);
        EXPECT_TRUE(go.GetComponent<Collider>()->isTrigger());
        // Place 0 is the ordinary bullet and place 1 the lightning one; the lookup of Bullet below
        // has to succeed for both.
        EXPECT_EQ(go.GetComponent<LightningBullet>() != nullptr, b == 1);
        ASSERT_NE(go.GetComponent<Bullet>(), nullptr);
        if (auto* l = go.GetComponent<LightningBullet>()) {
            EXPECT_TRUE(l->explosionFx);
        }
        Destroy(go);
    }
}

// Besides being set, the overlays must start hidden: the transition, the ads break, the loading
// canvas and the busted popup are inactive right after the load.
TEST_F(Wiring, TheHudIsWiredIntoTheUiManagerAndTheChapterController) {
    GameManager& gm = GameManager::Instance();
    ASSERT_TRUE(gm.uiManager && gm.transitionAnimator);
    EXPECT_FALSE(gm.transitionAnimator->gameObject().activeSelf());
    UIManager& ui = *gm.uiManager;
    EXPECT_TRUE(ui.angryProgress && ui.angryText && ui.statusImage && ui.statusImageBG &&
                ui.teacherStatusText && ui.moneyText && ui.settingButton && ui.add200CoinButton &&
                ui.adsBreakText && ui.popupSetting);
    ASSERT_TRUE(ui.adsBreakObject && ui.loadingCanvas && ui.popupBusted);
    EXPECT_FALSE(ui.adsBreakObject->activeSelf());
    EXPECT_FALSE(ui.loadingCanvas->gameObject().activeSelf());
    EXPECT_FALSE(ui.popupBusted->gameObject().activeSelf());
    EXPECT_TRUE(ui.loadingCanvas->progress);
    EXPECT_TRUE(ui.popupBusted->main && ui.popupBusted->continueButton);
    EXPECT_EQ(ui.popupBusted->type, UIType::Busted);
    // Each sprite is paired with the background at the same index, so both lists need the same
    // length and no gaps.
    ASSERT_EQ(ui.sprites.size(), 5u);
    ASSERT_EQ(ui.spriteBGs.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(ui.sprites[i] && ui.spriteBGs[i]) << i;
    FlyMoney& fly = FlyMoney::Instance();
    EXPECT_TRUE(fly.moneyPrefab && fly.target && fly.effect);
    // One data entry for each kind of object: extending ObjectType means extending this list as
    // well as the pools.
    EXPECT_EQ(DataContainer::Instance().Items.size(), static_cast<size_t>(kObjectTypeCount));
}

TEST_F(Wiring, SpecialItemsAreInReachOfThePlayersLook) {
    const Vector3 eye = ThePlayer().playerCam->camFPS->transform().position();
    const auto items = FindAll<SpecialItem>();
    // Also keeps the loop from passing on an empty list.
    ASSERT_GE(items.size(), 3u);
    for (SpecialItem* item : items) {
        SCOPED_TRACE(item->gameObject().name());
        EXPECT_EQ(item->gameObject().layer(), GameLayers::InteractableObject);
        EXPECT_NE(item->outline(), nullptr);
        Collider* c = item->GetComponent<Collider>();
        ASSERT_NE(c, nullptr);
        // Looking straight at its nearest point, the player's 0.4 m look ray reaches it ...
        const Vector3 to = c->ClosestPoint(eye) - eye;
        // Leaves 2 cm to spare: with a ray of 0.4 m the nearest point must be closer than 0.38 m.
        EXPECT_LT(glm::length(to), Player::kSpecialLookDistance - 0.02f);
        RaycastHit hit;
        // The mask has only the items' layer bit set, so colliders on other layers neither block
        // the ray nor answer for the item.
        EXPECT_TRUE(Physics::Raycast(eye, glm::normalize(to), hit, Player::kSpecialLookDistance,
                                     1 << GameLayers::InteractableObject));
        // ... without tipping the view past the look controls' limits.
        const float pitch = glm::degrees(std::asin(glm::normalize(to).y));
        // The y of a unit vector is the sine of its pitch, negative when looking down: -0.5 gives
        // -30 degrees. Only the lower limit is tested here.
        EXPECT_GE(pitch, ThePlayer().playerCam->minimumY);
    }
}

TEST_F(Wiring, ChapterTwosTeacherIsTheMonkey) {
    EXPECT_EQ(Teacher().gameObject().name(), "Teacher");
    // The load replaces the Chapter 1 scene that SetUp made, so the teacher is looked up only
    // afterwards; a reference taken before would belong to the old scene.
    Load("Chapter 2");
    Boss& monkey = Teacher();
    EXPECT_EQ(GameManager::currentChapter, 2);
    EXPECT_EQ(monkey.gameObject().name(), "MonkeyTeacher");
    // The tail is looked up by its path below the model, so it must hang directly from the hips.
    EXPECT_NE(monkey.model->Find("Hips/Tail"), nullptr);
    EXPECT_EQ(monkey.bossMovement->bossAnimation->animator()->controller()->name(), "MonkeyTeacher");
}

}  // namespace
