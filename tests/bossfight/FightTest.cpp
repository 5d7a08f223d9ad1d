// Whole fights in the real room: the opening keeps the player waiting until the boss has
// transformed, a player who keeps throwing room objects at her wins and goes on to the next
// chapter, and a class that is beaten down loses, can be brought back by the revive-all, and goes
// home from the next defeat. The keys go to the popup in front, never to the fighter under it.
#include "BossFightFixture.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "screens/LoadingCanvas.h"
#include "screens/PopupFailed.h"
#include "screens/PopupGameOver.h"
#include "screens/PopupSetting.h"
#include "shell/ChapterNumber.h"

namespace {

TEST_F(BossFightTest, TheOpeningHidesTheHudAndHoldsThePlayerUntilTheBossHasTransformed) {
    LoadFight();
    Frames(2);
    BF1CutScene& cut = *Gm().cutScene;
    EXPECT_TRUE(cut.cam->activeSelf());
    EXPECT_FALSE(cut.uiBossFight->activeSelf());
    EXPECT_FALSE(cut.joystick->activeSelf());
    Frames(30);  // the fighter settles on the floor
    const Vector3 start = Fighter().transform().position();
    Input::InjectKey(Key::W, true);
    // She walks in as herself and transforms on her spot, facing the class.
    ASSERT_TRUE(RunUntil(12, [&] { return Boss().bossAnimChange->gameObject().activeSelf(); }));
    EXPECT_FALSE(Boss().bossAnimNormal->gameObject().activeSelf());
    EXPECT_LT(glm::distance(Boss().transform().position(), Gm().cutScene->bossPos->position()), 0.3f);
    EXPECT_NEAR(Boss().transform().eulerAngles().y, 180, 1);
    EXPECT_FALSE(Fighter().CanControl());
    EXPECT_FALSE(cut.uiBossFight->activeSelf());
    const Vector3 moved = Fighter().transform().position() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.1f) << "no walking in the opening";
    Input::InjectKey(Key::W, false);
    EXPECT_TRUE(Gm().listStudentSurvive.empty());

    ASSERT_TRUE(RunUntil(6, [&] { return cut.uiBossFight->activeSelf(); }));
    EXPECT_FALSE(cut.cam->activeSelf());
    EXPECT_TRUE(cut.joystick->activeSelf());
    EXPECT_TRUE(Fighter().CanControl());
    EXPECT_EQ(Gm().listStudentSurvive.size(), Gm().listStudents.size() + 1);
    EXPECT_TRUE(Gm().listStudentSurvive.back() == &Fighter()) << "the player joins last";
    // The first skill comes six seconds after the HUD shows.
    Seconds(5.9f);
    EXPECT_EQ(Boss().countSkill, 0);
    Seconds(0.2f);
    EXPECT_EQ(Boss().countSkill, 1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossFightTest, APlayerWhoKeepsThrowingRoomObjectsAtTheBossWins) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    int throws = 0, hits = 0, revivals = 0;
    for (int round = 0; round < 200 && Gm().currentBossHP() > 0; ++round) {
        ASSERT_FALSE(Shown(Gm().uimanager->popupFailed)) << "the class lost after " << hits << " hits";
        if (Hud().playerStateUI->counting()) {
            // Knocked out: back at once through the revive button and its rewarded ad.
            Hud().reviveNowButton->Press();
            ads.WatchRewarded();
            ++revivals;
        }
        DropObject* object = Fighter().CanControl() ? NearestFreeObject() : nullptr;
        if (!object || !GrabObject(*object)) {
            Seconds(1);  // knocked out, or nothing within reach: wait for the room to change
            continue;
        }
        EXPECT_TRUE(Fighter().holdObject->throwButton->activeSelf());
        EXPECT_TRUE(AimAtBoss()) << "the arc never turned green";
        const int hp = Gm().currentBossHP();
        Fighter().Throw();
        ++throws;
        Seconds(1.5f);
        hits += Gm().currentBossHP() < hp;
    }
    ASSERT_LE(Gm().currentBossHP(), 0);
    // Now and then a pupil or another flying object gets in the way; the arc tells the truth.
    EXPECT_GE(hits * 4, throws * 3) << hits << " hits of " << throws << " throws";
    EXPECT_LE(revivals, 3);
    EXPECT_EQ(Hud().teacherHPText->text(), "0/100");
    EXPECT_FALSE(Boss().IsFighting);
    EXPECT_TRUE(Gm().cutScene->cam->activeSelf()) << "her death plays through the cut-scene camera";
    EXPECT_EQ(Plays("boss_die"), 1);
    EXPECT_GE(Plays("boss_taunt_1") + Plays("boss_taunt_2"), 3);
    EXPECT_FALSE(Shown(Gm().uimanager->popupGameOver));
    ASSERT_TRUE(RunUntil(3.2f, [&] { return Shown(Gm().uimanager->popupGameOver); }));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Shown(Gm().uimanager->popupFailed));
    auto& win = static_cast<PopupGameOver&>(*Gm().uimanager->popupGameOver);
    EXPECT_TRUE(win.nextButton->gameObject().activeSelf()) << "chapter 1 has a next one";
    EXPECT_EQ(FocusNavigator::top(), win.GetComponent<FocusNavigator>());
    EXPECT_EQ(analytics->Count("LEVEL_1_WIN"), 1);
    EXPECT_EQ(Errors(), "");

    // NEXT has the focus: the pad's A leads on to chapter 2 through the loading overlay.
    Seconds(0.5f);
    Pad(GamepadButton::A);
    EXPECT_TRUE(Gm().uimanager->loadingCanvas->gameObject().activeSelf());
    ASSERT_TRUE(RunUntilScene("Chapter 2", 4));
    EXPECT_EQ(ChapterNumber::current, 2);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(analytics->Count("ENTER_LEVEL_2"), 1);
}

TEST_F(BossFightTest, AClassBeatenDownLosesAndTheRevivedClassFightsOn) {
    LoadFight();
    // Nobody throws and nobody runs: every salvo hurts every fighter, so the class is down at the
    // third salvo at the latest (72 s into the fight), before anyone's 51-second countdown ends.
    for (const Ref<BF1Student>& s : Gm().listStudents) {
        const Vector3 p = s->transform().position();
        s->minX = s->maxX = p.x;
        s->minZ = s->maxZ = p.z;
    }
    ASSERT_TRUE(PlayOpening());
    BasePanel& failed = *Gm().uimanager->popupFailed;
    ASSERT_TRUE(RunUntil(75, [&] { return failed.gameObject().activeSelf(); }));
    EXPECT_TRUE(Gm().listStudentSurvive.empty());
    EXPECT_GT(Gm().currentBossHP(), 0);
    EXPECT_EQ(Time::timeScale(), 0);
    // The countdowns stand still while the popup is up.
    std::vector<std::string> texts;
    for (const Ref<StudentStateUI>& panel : Hud().listStudentState)
        texts.push_back(panel->reviveText->text());
    Seconds(3);
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(Hud().listStudentState[i]->reviveText->text(), texts[i]);

    // Revive-all (it has the focus): a rewarded ad watched to the end brings everyone back with
    // three hearts.
    Key(Key::Return);
    ASSERT_EQ(ads.rewarded.size(), 1u);
    ads.WatchRewarded();
    EXPECT_FALSE(failed.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_EQ(Gm().listStudentSurvive.size(), Gm().listStudents.size() + 1);
    EXPECT_TRUE(Gm().listStudentSurvive.front() == &Fighter()) << "the player is revived first";
    EXPECT_EQ(Fighter().currentHP(), 3);
    for (const Ref<BF1Student>& s : Gm().listStudents) EXPECT_EQ(s->currentHP(), 3);
    Frames(90);  // past the transition and the knock-outs' pending hides
    EXPECT_TRUE(Fighter().gameObject().activeSelf());
    EXPECT_TRUE(Fighter().CanControl());
    for (const Ref<BF1Student>& s : Gm().listStudents) EXPECT_TRUE(s->gameObject().activeSelf());
    for (const Ref<StudentStateUI>& panel : Hud().listStudentState) EXPECT_FALSE(panel->counting());
    EXPECT_TRUE(Boss().IsFighting);
    EXPECT_EQ(Errors(), "");

    // The fight goes on, and the class standing still is beaten down again; this time home.
    const int skills = Boss().countSkill;
    ASSERT_TRUE(RunUntil(75, [&] { return failed.gameObject().activeSelf(); }));
    EXPECT_GT(Boss().countSkill, skills);
    Seconds(0.5f);
    Tap(*static_cast<PopupFailed&>(failed).homeButton);
    ASSERT_TRUE(RunUntilScene("MainMenu", 4));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BossFightTest, EscapeOpensTheSettingsOverTheFightAndTheFighterHearsNoKeyUnderThem) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Frames(30);
    DropObject* object = NearestFreeObject();
    ASSERT_NE(object, nullptr);
    const Vector3 p = object->transform().position();
    Fighter().transform().position(Vector3(p.x, 0, p.z - 1.0f));
    Frames(1);
    LookAt(p);
    Frames(2);
    ASSERT_TRUE(Fighter().holdObject->grabButton->activeSelf()) << "the aim is on the object";

    Key(Key::Escape);
    auto& settings = static_cast<PopupSetting&>(*Gm().uimanager->popupSetting);
    ASSERT_TRUE(settings.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    Key(Key::E);
    Key(Key::Return);
    EXPECT_FALSE(Fighter().holdObject->Busy) << "a key for the settings reached the fighter";
    Key(Key::Escape);
    EXPECT_FALSE(settings.gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);

    // Back on the HUD: the focus starts on GRAB, so Enter grabs as E does.
    Key(Key::Return);
    EXPECT_TRUE(Fighter().holdObject->Busy);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
