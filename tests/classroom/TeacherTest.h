/*
 * Builds a whole lesson out of game objects for each test and runs one frame of it, so a test
 * starts with a teacher who is already at work. The build steps hand objects to each other through
 * the fixture's pointers, so the room comes before the teacher and the teacher before the pupils.
 * A test then acts by hitting her with objects or calling her components, lets time pass in fixed
 * frames, and reads her state, her place or the HUD through the same pointers. Derived fixtures
 * may run the build steps themselves to change a reference before the scene starts.
 */
#pragma once
// A classroom in code, wired the way the chapter scene wires it: a floor the teacher walks on, the
// teacher's three components with her model, voice and effects, the chapter controller and its HUD
// (bar, mood, coins, loading overlay, busted popup), the coin fly, the player's pupil with its
// first-person camera and one classmate. "Boss Fighter 1" to "4" are registered as empty scenes.
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "classroom/Boss.h"
#include "classroom/BossAnimation.h"
#include "classroom/BossBehaviour.h"
#include "classroom/BossMovement.h"
#include "classroom/GameManager.h"
#include "classroom/Student.h"
#include "classroom/UIManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurfaceBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ScreenTransition.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/Ball.h"
#include "player/Bullet.h"
#include "player/Player.h"
#include "player/PlayerCam.h"
#include "screens/FlyMoney.h"
#include "screens/LoadingCanvas.h"
#include "screens/PopupBusted.h"
#include "screens/ScreensTest.h"
#include "shell/Prefs.h"

class TeacherTest : public ScreensTest {
protected:
    // All three places lie on the floor box, which spans x from -5 to 5 and z from -4 to 4. The
    // teacher stands about 5.4 m from either pupil, the root of 2² + 5², so a catch includes a
    // real walk.
    static constexpr Vector3 kTeachingPos{0, 0, 3};
    static constexpr Vector3 kPlayerPos{-2, 0, -2};
    static constexpr Vector3 kClassmatePos{2, 0, -2};

    void SetUp() override {
        ScreensTest::SetUp();
        // The chapter number is static and outlives the scene, so it is set before any component
        // exists that could read it.
        GameManager::currentChapter = chapter;
        for (int n = 1; n <= 4; ++n)
            engine->RegisterScene("Boss Fighter " + std::to_string(n),
                                  [](Scene&) { GameObject::Create("Arena"); });
        // References are assigned after AddComponent, so the whole room is built inside this
        // bracket: nothing starts before EndBuild, when the wiring is complete.
        engine->BeginBuild();
        // The order matters: BuildTeacher dereferences teachingPos, set by BuildRoom, and
        // BuildPupils copies boss, set by BuildTeacher. Called too early, they would meet a null
        // pointer.
        BuildRoom();
        BuildHud();
        BuildTeacher();
        BuildPupils();
        engine->EndBuild(*scene);
        Frames(1);  // the chapter has started: every Start step has run
    }
    void TearDown() override {
        // The scene goes first, while the chapter still has the value it was built with. The reset
        // to 1 matters to fixtures that skip TeacherTest::SetUp, as TeacherWiringTest does, and so
        // never set the chapter themselves.
        ScreensTest::TearDown();
        GameManager::currentChapter = 1;
    }

    // The teacher's animator: every gesture parameter, and two attack clips whose last moments raise
    // the end-of-attack events.
    static ControllerPtr TeacherController() {
        auto c = std::make_shared<AnimatorController>("Teacher");
        c->AddBool("Walk").AddBool("Teach").AddBool("Panic").AddInt("AttackIndex");
        // Only Attack leads to another state here. The other triggers can be set, but no
        // transition listens to them, so those gestures leave the animator where it is.
        for (const char* t : {"Left", "Right", "LookArround", "Attack", "SitDown", "StandUp", "Scold",
                              "Vomit", "Read", "Wave", "HandUp", "Throw", "ChangeBoss"})
            c->AddTrigger(t);
        auto slap = std::make_shared<AnimationClip>("Slap", 1.f);
        // Event times are in seconds from the clip's start: 0.95 of 1 s here and 1.15 of 1.2 s
        // below. Both fall 0.05 s before the clip ends, so the event comes while the attack state
        // is still playing.
        slap->Event(0.95f, "OnAttackComplete");
        auto special = std::make_shared<AnimationClip>("SpecialSlap", 1.2f);
        special->Event(1.15f, "OnAttack2Complete");
        c->AddState("Idle", nullptr);
        c->AddState("Slap", slap);
        c->AddState("SpecialSlap", special);
        // Both conditions must hold: the Attack trigger and the matching index, 0 for Slap and 1
        // for SpecialSlap. With any other index neither attack starts. Zero durations switch
        // without a blend, which keeps the event times exact.
        c->AddAnyStateTransition("Slap").If("Attack").Equals("AttackIndex", 0).Duration(0);
        c->AddAnyStateTransition("SpecialSlap").If("Attack").Equals("AttackIndex", 1).Duration(0);
        // The return needs no parameter, only the end of the clip. An exit time below 0.95 would
        // leave Slap before its event and she would never hear that the attack is over.
        c->AddTransition("Slap", "Idle").ExitTime(1).Duration(0);
        c->AddTransition("SpecialSlap", "Idle").ExitTime(1).Duration(0);
        return c;
    }

    void BuildRoom() {
        GameObject& floor = GameObject::Create("Floor");
        auto& box = floor.AddComponent<NavMeshSurfaceBox>();
        // Half the 0.1 m thickness lies below the centre, so the walkable top is exactly at y = 0,
        // the height of the three places above.
        box.center({0, -0.05f, 0});
        box.size({10, 0.1f, 8});
        teachingPos = &GameObject::Create("TeachingPos");
        teachingPos->transform().position(kTeachingPos);
    }

    static GameObject& Child(GameObject& parent, const char* name, bool active = true) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        go.SetActive(active);
        return go;
    }

    void BuildHud() {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        // UIManager gets each control by pointer, so the children's names play no part in this
        // wiring. Image and Text components stand without any layout; a test that touches a
        // control has to give it a rect first.
        ui = &canvas.AddComponent<UIManager>();
        ui->angryProgress = &Child(canvas, "Bar").AddComponent<Image>();
        ui->angryProgress->fillAmount(0);
        ui->angryText = &Child(canvas, "Points").AddComponent<Text>();
        ui->statusImage = &Child(canvas, "Mood").AddComponent<Image>();
        ui->statusImageBG = &Child(canvas, "MoodBG").AddComponent<Image>();
        ui->teacherStatusText = &Child(canvas, "MoodWord").AddComponent<Text>();
        ui->moneyText = &Child(canvas, "Coins").AddComponent<Text>();
        ui->settingButton = &Child(canvas, "Settings").AddComponent<Button>();
        ui->add200CoinButton = &Child(canvas, "Add200").AddComponent<Button>();
        ui->add200CoinButton->transform().position({1700, 900, 0});
        ui->adsBreakObject = &Child(canvas, "AdsBreak", false);
        ui->adsBreakText = &Child(*ui->adsBreakObject, "AdsBreakText").AddComponent<Text>();
        // Five moods, five sprites and five backgrounds, with ids that give away their index: mood
        // 2 must show 102 on background 202. A mix-up of the two lists or a shift by one is then
        // visible in a test.
        for (uint32_t i = 0; i < 5; ++i) {
            ui->sprites.push_back(TextureId{100 + i});
            ui->spriteBGs.push_back(TextureId{200 + i});
        }
        GameObject& loading = Child(canvas, "Loading");
        loading.AddComponent<RectTransform>();
        ui->loadingCanvas = &loading.AddComponent<LoadingCanvas>();
        ui->loadingCanvas->progress = &Child(loading, "LoadingBar").AddComponent<Image>();
        // Overlay and popups are switched off only after their components are added and wired, so
        // they start hidden but complete.
        loading.SetActive(false);
        GameObject& busted = Child(canvas, "Busted");
        busted.AddComponent<RectTransform>();
        ui->popupBusted = &busted.AddComponent<PopupBusted>();
        ui->popupBusted->type = UIType::Busted;
        ui->popupBusted->continueButton = &Child(busted, "Continue").AddComponent<Button>();
        busted.SetActive(false);
        GameObject& settings = Child(canvas, "Settings", true);
        ui->popupSetting = &settings.AddComponent<BasePanel>();
        settings.SetActive(false);

        GameObject& counter = Child(canvas, "CoinCounter");
        counter.transform().position({1800, 1000, 0});
        GameObject& fly = Child(canvas, "FlyMoney");
        flyMoney = &fly.AddComponent<FlyMoney>();
        // The coin prefab adds nothing to its object: the tests look only at the coins' number,
        // place and arrival.
        flyMoney->moneyPrefab = MakePrefab("Coin", [](GameObject&) {});
        flyMoney->target = &counter.transform();

        GameObject& managerObject = GameObject::Create("GameManager");
        gm = &managerObject.AddComponent<GameManager>();
        // GameManager comes after the HUD because it takes the UIManager built above; the
        // transition is handed to it last, once its times are set.
        gm->uiManager = ui;
        GameObject& transitionObject = Child(canvas, "Transition");
        transition = &transitionObject.AddComponent<ScreenTransition>();
        transition->coverTime = 0.45f;  // a second in all
        transition->holdTime = 0.1f;
        transition->uncoverTime = 0.45f;
        transitionObject.SetActive(false);
        gm->transitionAnimator = transition;
    }

    void BuildTeacher() {
        GameObject& t = GameObject::Create("Teacher");
        t.tag("Boss");
        t.transform().position(kTeachingPos);
        NavMeshAgent& agent = t.AddComponent<NavMeshAgent>();
        // Quick values keep her walks short and easy to predict. At 100 m/s² she reaches 6 m/s in
        // 0.06 s, and half a turn at 720 degrees a second takes 0.25 s, so the 5.4 m to a pupil
        // take about a second.
        agent.speed(6);
        agent.acceleration(100);
        agent.angularSpeed(720);
        agent.stoppingDistance(0.2f);
        agent.radius(0.3f);
        auto& body = t.AddComponent<BoxCollider>();
        body.size({0.6f, 1.8f, 0.6f});
        body.center({0, 0.9f, 0});  // she stands on the floor
        t.AddComponent<AudioSource>();
        boss = &t.AddComponent<Boss>();
        behaviour = &t.AddComponent<BossBehaviour>();
        movement = &t.AddComponent<BossMovement>();
        GameObject& model = Child(t, "Model");
        // Animator and BossAnimation sit together on the model child, while the three teacher
        // components share the root with the agent and the collider.
        animator = &model.AddComponent<Animator>();
        animator->controller(TeacherController());
        anim = &model.AddComponent<BossAnimation>();
        // The components point at each other in a ring, so all of them have to exist before the
        // first reference is set. TeacherWiringTest cuts single links of this ring and expects an
        // error that names the link.
        boss->bossBehaviour = behaviour;
        boss->bossMovement = movement;
        boss->model = &model.transform();
        boss->angryFx = &Child(t, "AngryFx", false);
        boss->fireAngryFx = &Child(t, "FireAngryFx", false);
        boss->hitFx = &Child(t, "HitFx", false);
        boss->lightningFx = &Child(t, "LightningFx", false);
        boss->fireFx = &Child(t, "FireFx", false);
        boss->beeFx = &Child(t, "BeeFx", false);
        behaviour->boss = boss;
        behaviour->bossMovement = movement;
        behaviour->boxChat = &Child(t, "BoxChat", false);
        behaviour->boxChatText = &Child(*behaviour->boxChat, "BoxChatText").AddComponent<Text>();
        behaviour->ruler = &Child(t, "Ruler", false);
        movement->boss = boss;
        movement->bossAnimation = anim;
        movement->bossBehaviour = behaviour;
        movement->teachingPos = &teachingPos->transform();
    }

    void BuildPupils() {
        GameObject& p = GameObject::Create("Player");
        p.transform().position(kPlayerPos);
        p.AddComponent<AudioSource>();
        player = &p.AddComponent<Player>();
        // The player is wired before the classmate is made, because the classmate holds a pointer
        // to both boss and player.
        player->boss = boss;
        GameObject& cam = Child(p, "CamFPS");
        cam.tag("MainCamera");
        cam.AddComponent<Camera>();
        // The position comes before LookAt, which works out the rotation from where the camera is.
        // From a height of 1.2 m it looks slightly up, at a point 1.5 m above the teaching place.
        cam.transform().localPosition({0, 1.2f, 0});
        cam.transform().LookAt(kTeachingPos + Vector3(0, 1.5f, 0));  // seated, facing the board
        playerCam = &p.AddComponent<PlayerCam>();
        playerCam->camFPS = &cam;
        player->playerCam = playerCam;
        GameObject& c = GameObject::Create("Classmate");
        c.transform().position(kClassmatePos);
        c.AddComponent<AudioSource>();
        classmate = &c.AddComponent<Student>();
        classmate->boss = boss;
        classmate->player = player;
    }

    // A prank object of `type` thrown by `owner`, counted by nothing yet.
    Ball& MakeBall(ObjectType type, Student* owner, int damage = 10, int money = 5) {
        // The object has no collider and does not fly. It only carries the type, owner, damage and
        // money that a hit reads.
        GameObject& go = GameObject::Create("Ball");
        go.tag("Ball");
        Ball& ball = go.AddComponent<Ball>();
        ball.type = type;
        ball.owner = owner;
        ball.damage = damage;
        ball.money = money;
        return ball;
    }
    // One hit by a fresh object; returns it.
    Ball& HitBy(ObjectType type, Student* owner, int damage = 10) {
        Ball& ball = MakeBall(type, owner, damage);
        // The hit is delivered by a direct call, with no flight, aim or collision in between. Its
        // immediate effects can be checked without running a frame: after one default hit the
        // anger stands at 10.
        boss->OnHitBall(&ball);
        return ball;
    }
    Ball& HitBy(Student* owner, int damage = 10) { return HitBy(ObjectType::PaperBall, owner, damage); }

    BossState State() const { return behaviour->currentState; }
    float Yaw() const { return boss->transform().eulerAngles().y; }
    float DistanceTo(const Vector3& p) const {
        Vector3 d = boss->transform().position() - p;
        // Height is dropped, so this is the distance along the floor, whatever the y of the point
        // given.
        d.y = 0;
        return glm::length(d);
    }
    // Runs until `done` or `limit` seconds of frames have passed; true when `done` came.
    template <class F>
    bool RunUntil(F done, float limit) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. A limit of 20 gives about 1200 frames of game time; a
        // limit of 0 only reports the condition.
        for (float t = 0; t < limit; t += 1.f / 60.f) {
            if (done()) return true;
            engine->Step(1.f / 60.f);
        }
        return done();
    }

    int chapter = 1;  // set before SetUp by a derived fixture
    // Filled in by the build steps and null until then. The scene owns these objects, so a pointer
    // is dead once its object is destroyed.
    GameObject* teachingPos = nullptr;
    UIManager* ui = nullptr;
    FlyMoney* flyMoney = nullptr;
    GameManager* gm = nullptr;
    ScreenTransition* transition = nullptr;
    Boss* boss = nullptr;
    BossBehaviour* behaviour = nullptr;
    BossMovement* movement = nullptr;
    Animator* animator = nullptr;
    BossAnimation* anim = nullptr;
    Player* player = nullptr;
    PlayerCam* playerCam = nullptr;
    Student* classmate = nullptr;
};
