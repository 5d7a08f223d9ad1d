// The fighters' hearts, knock-outs, countdowns and revivals, the survivor list, and a defeat that
// comes while the player's knock-out wipe still plays.
#include "BossFightFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenTransition.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// One pupil goes through the whole cycle on the fight's own clock. The panel reads 50 at the third
// hit and drops by one each second, so 0 shows after 50 seconds and the revival comes a second
// later, at 51.
TEST_F(BossFightTest, APupilHitThreeTimesIsDownForFiftyOneSecondsThenRoamsAgain) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;  // no skills: the test deals the hits
    BF1Student& pupil = Pupil(1);
    StudentStateUI& panel = *pupil.stateUI();
    EXPECT_EQ(panel.id, pupil.id);
    pupil.Hit();
    pupil.Hit();
    EXPECT_EQ(pupil.currentHP(), 1);
    EXPECT_EQ(panel.heartRemaining, 1);
    EXPECT_EQ(Plays("player_hurt_1") + Plays("player_hurt_2"), 2);
    pupil.Hit();
    EXPECT_EQ(Plays("student_die"), 1);
    EXPECT_TRUE(panel.counting());
    EXPECT_FALSE(panel.heartObject->activeSelf());
    EXPECT_EQ(panel.reviveText->text(), "Reviving...50s");
    // The list starts with every pupil plus the player, so with one pupil down its size equals the
    // number of pupils.
    EXPECT_EQ(Gm().listStudentSurvive.size(), Gm().listStudents.size());
    EXPECT_TRUE(pupil.gameObject().activeSelf());
    // Just past one second, so that both the hiding and the first tick of the countdown, 50 to 49,
    // have happened.
    Seconds(1.05f);
    EXPECT_FALSE(pupil.gameObject().activeSelf()) << "hidden a second after the knock-out";
    EXPECT_EQ(panel.reviveText->text(), "Reviving...49s");
    pupil.Hit();  // a rocket on the spot where it fell: below zero, no second knock-out
    EXPECT_EQ(Plays("student_die"), 1);
    // About 49 seconds are left until the 0 at this point, so the limit of 50 leaves a little
    // slack.
    ASSERT_TRUE(RunUntil(50, [&] { return panel.reviveText->text() == "Reviving...0s"; }));
    EXPECT_FALSE(pupil.gameObject().activeSelf());
    Seconds(1.02f);
    EXPECT_TRUE(pupil.gameObject().activeSelf()) << "back one second after the 0 is shown";
    EXPECT_EQ(pupil.currentHP(), 3);
    EXPECT_FALSE(panel.counting());
    EXPECT_EQ(panel.heartRemaining, 3);
    EXPECT_EQ(Plays("revive"), 1);
    EXPECT_EQ(Gm().listStudentSurvive.size(), Gm().listStudents.size() + 1);
    // Roaming picks its own points, so only the distance covered from the place of revival is
    // checked, not a destination.
    const Vector3 at = pupil.transform().position();
    Seconds(2);
    EXPECT_GT(glm::distance(pupil.transform().position(), at), 0.3f) << "roaming again";
}

TEST_F(BossFightTest, APupilKnockedOutBeforeItsThrowLetsGoAndGrabsAgainOnceBack) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    BF1Student& pupil = Pupil(0);
    DropObject& object = *FindAll<DropObject>()[0];
    // No frame runs between this grab and the three hits below, so the knock-out lands while the
    // object is still in the pupil's hands.
    pupil.Grab(&object);
    ASSERT_TRUE(pupil.Busy);
    ASSERT_TRUE(object.InUse);
    pupil.Hit();
    pupil.Hit();
    pupil.Hit();
    EXPECT_FALSE(object.InUse) << "free for the others";
    // A throw raises dropChecking for three seconds unless it strikes the boss first, so a throw
    // that missed during these two seconds would still show in the flag.
    Seconds(2);
    EXPECT_FALSE(object.dropChecking) << "no throw from a pupil who is down";
    Gm().ReviveAll();
    EXPECT_FALSE(pupil.Busy) << "a contact grab needs free hands";
    EXPECT_FALSE(pupil.dropOject);
}

TEST_F(BossFightTest, TheLastFighterDownOpensTheDefeatWhileTheWipeStillPlays) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    // The pupils go down first, which leaves the player as the one survivor and makes the player's
    // third hit the one that empties the list.
    for (const Ref<BF1Student>& s : Gm().listStudents)
        for (int i = 0; i < 3; ++i) s->Hit();
    EXPECT_EQ(Gm().listStudentSurvive.size(), 1u);
    EXPECT_FALSE(Shown(Gm().uimanager->popupFailed));
    Fighter().Hit();
    Fighter().Hit();
    EXPECT_TRUE(Fighter().CanControl());
    Fighter().Hit();
    EXPECT_FALSE(Fighter().CanControl());
    EXPECT_FALSE(Hud().jumpButton->activeSelf());
    ScreenTransition& wipe = *Fighter().transition;
    EXPECT_TRUE(wipe.isPlaying());
    EXPECT_TRUE(Shown(Gm().uimanager->popupFailed)) << "at once, during the wipe";
    EXPECT_TRUE(Gm().listStudentSurvive.empty());
    // Adding a fighter twice leaves one entry.
    Gm().AddToSurviveList(&Pupil(0));
    Gm().AddToSurviveList(&Pupil(0));
    EXPECT_EQ(Gm().listStudentSurvive.size(), 1u);
}

TEST_F(BossFightTest, TheReviveButtonBringsThePlayerBackOnlyForAWatchedAd) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    for (int i = 0; i < 3; ++i) Fighter().Hit();
    // A pupil's panel counts from the moment of the third hit, but the player's waits for the
    // wipe, hence the wait here instead of a direct check.
    ASSERT_TRUE(RunUntil(2, [&] { return Hud().playerStateUI->counting(); }))
        << "the countdown starts after the wipe";
    EXPECT_FALSE(Fighter().gameObject().activeSelf());
    EXPECT_TRUE(Fighter().spectatorCam->activeSelf());
    EXPECT_FALSE(Fighter().transition->gameObject().activeSelf());
    Seconds(2);
    const std::string shown = Hud().playerStateUI->reviveText->text();
    // An ad closed early: nothing happens, the countdown goes on.
    Hud().reviveNowButton->Press();
    ASSERT_EQ(ads.rewarded.size(), 1u);
    // Dropping the request without watching it stands for the early close: no reward runs, and the
    // list is empty again for the second press.
    ads.rewarded.clear();
    Seconds(1);
    EXPECT_NE(Hud().playerStateUI->reviveText->text(), shown);
    EXPECT_FALSE(Fighter().gameObject().activeSelf());
    // Watched to the end: back at once with three hearts, and the countdown is gone.
    Hud().reviveNowButton->Press();
    ads.WatchRewarded();
    EXPECT_TRUE(Fighter().gameObject().activeSelf());
    EXPECT_FALSE(Fighter().spectatorCam->activeSelf());
    EXPECT_EQ(Fighter().currentHP(), 3);
    EXPECT_TRUE(Fighter().CanControl());
    EXPECT_TRUE(Hud().jumpButton->activeSelf());
    EXPECT_FALSE(Hud().playerStateUI->counting());
    // At least three seconds of the 51 were gone before the ad was watched, so a countdown still
    // running would end within these 50 and play the revive sound a second time.
    Seconds(50);
    EXPECT_EQ(Plays("revive"), 1) << "the stopped countdown revives nobody later";
}

TEST_F(BossFightTest, TheHurtFlashesTwiceAndOverlappingFlashesEndHidden) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    Image& overlay = *Hud().playerHitImage;
    // Two flashes over 0.8 s: up, down, up, down, then hidden.
    Hud().PlayHitEffect();
    EXPECT_TRUE(overlay.gameObject().activeSelf());
    // The overlay's alpha at the end of each quarter of the effect: 0.8 s in four legs of 0.2 s.
    const float expected[] = {1, 0, 1, 0};
    for (float a : expected) {
        Seconds(0.2f);
        EXPECT_NEAR(overlay.color().a, a, 0.1f);
    }
    Seconds(0.05f);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    // A second hit mid-flash runs a second chain alongside the first; the overlay ends hidden.
    Hud().PlayHitEffect();
    // At 0.3 s the first chain is on its way down. It ends at 0.8 s and the second at 1.1 s, so
    // the check at 1.3 s comes after both.
    Seconds(0.3f);
    Hud().PlayHitEffect();
    Seconds(1.0f);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    EXPECT_NEAR(overlay.color().a, 0, 1e-3);
}

TEST(StudentStateUITest, HeartsShowTheCountAndZeroAloneKnocksOut) {
    // The panel's rules in isolation: a bare panel with three icons.
    Engine engine;
    Scene& scene = SceneManager::CreateScene("Panel");
    (void)scene;
    GameObject& go = GameObject::Create("Panel");
    std::vector<Ref<Image>> icons;
    StudentStateUI& panel = go.AddComponent<StudentStateUI>();
    for (int i = 0; i < 3; ++i)
        panel.listHeartObject.emplace_back(
            &GameObject::Create("Heart", &go.transform()).AddComponent<Image>());
    // Called by hand once the three icons are in the list, so the panel starts from a full row of
    // hearts.
    panel.Awake();
    EXPECT_EQ(panel.heartRemaining, 3);
    int calls = 0;
    const auto count = [&] { ++calls; };
    struct Case {
        int heart, shown, calls;
    };
    // The rows run in order on one panel and calls adds up across them: 2 knocks nobody out, 0
    // makes the single call, and -1 and 3 leave the total at 1. A count below zero shows no
    // hearts, just as 0 does.
    for (const Case& c : {Case{2, 2, 0}, Case{0, 0, 1}, Case{-1, 0, 1}, Case{3, 3, 1}}) {
        panel.SetHeart(c.heart, count);
        int shown = 0;
        for (const Ref<Image>& i : panel.listHeartObject) shown += i->gameObject().activeSelf();
        EXPECT_EQ(shown, c.shown) << c.heart;
        EXPECT_EQ(calls, c.calls) << c.heart;
    }
}

}  // namespace
