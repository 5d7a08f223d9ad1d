// The soft-lock check on the fighters' states: a pupil that can no longer reach where it roams is
// reported with its number and the seed; knock-outs, revivals and throws end within their limits.
#include "BossFightFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"

namespace {
int SoftLocks(const LogCapture& log) {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.text.find("soft-lock:") != std::string::npos;
    return n;
}
}  // namespace

TEST_F(BossFightTest, APupilStuckOnItsWayIsReportedWithItsNumber) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    Random::InitState(90210);
    LogCapture log;
    BF1Student& pupil = Pupil(2);
    // Not in the middle of a throw, whose end would send it on a new leg.
    ASSERT_TRUE(RunUntil(10, [&] { return !pupil.Busy; }));
    pupil.Busy = true;  // grabs nothing on the way, which would set it off again
    pupil.StartChayLoangQuang();  // a new leg, then its agent is stopped for good
    pupil.agent()->isStopped(true);
    ASSERT_STREQ(pupil.stay.state(), "Roaming");
    Seconds(static_cast<float>(pupil.stay.limit()) + 0.5f);
    ASSERT_EQ(SoftLocks(log), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "soft-lock: pupil " + std::to_string(pupil.id) + " has stayed in Roaming for "));
    EXPECT_TRUE(log.Contains("seed 90210"));
}

// Found by the check: two pupils who met face to face in a narrow place held each other up, each
// waiting for good to reach its point.
TEST_F(BossFightTest, APupilHeldUpOnItsWayDrawsAnotherPointInsteadOfStandingForGood) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    BF1Student& pupil = Pupil(2);
    ASSERT_TRUE(RunUntil(10, [&] { return !pupil.Busy; }));
    pupil.Busy = true;         // grabs nothing on the way
    pupil.agent()->speed(0);  // held up: going nowhere, though never told to stop
    pupil.StartChayLoangQuang();
    const Vector3 first = pupil.agent()->destination();
    LogCapture log;
    Seconds(BF1Student::kStuckTime * 0.5f);
    EXPECT_EQ(pupil.agent()->destination(), first) << "a moment's stop is no hold-up";
    ASSERT_TRUE(RunUntil(BF1Student::kStuckTime + 0.5f, [&] { return pupil.agent()->destination() != first; }));
    Seconds(8);
    EXPECT_EQ(SoftLocks(log), 0);
}

// Found by the check: two pupils who drew nearly the same spot pressed on towards it side by side,
// each a step short, for good.
TEST_F(BossFightTest, TwoPupilsHeadingForOneSpotDoNotHoldEachOtherOffItForGood) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    BF1Student& a = Pupil(1);
    BF1Student& b = Pupil(3);
    ASSERT_TRUE(RunUntil(10, [&] { return !a.Busy && !b.Busy; }));
    // Side by side, the spot between them, each a little farther from it than it stops short.
    const Vector3 spot(0.9f, 0, -1.85f);
    const Vector3 side(a.agent()->stoppingDistance() + 0.06f, 0, 0);
    a.transform().position(spot - side);
    b.transform().position(spot + side);
    for (BF1Student* p : {&a, &b}) {
        p->Busy = true;  // grabs nothing on the way
        p->StartChayLoangQuang();
        p->agent()->SetDestination(spot);
    }
    LogCapture log;
    ASSERT_TRUE(RunUntil(BF1Student::kStuckTime + 6, [&] {
        return glm::distance(a.agent()->destination(), spot) > 0.3f ||
               glm::distance(b.agent()->destination(), spot) > 0.3f;
    })) << "one of them gives the spot up";
    Seconds(8);
    EXPECT_EQ(SoftLocks(log), 0);
}

TEST_F(BossFightTest, KnockOutsRevivalsAndThrowsEndWithinTheirLimits) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    LogCapture log;
    // The player and a pupil down for the whole countdown, the others roaming, grabbing and
    // throwing, the boss using her skills: two minutes of the fight.
    for (int i = 0; i < BF1Student::kHearts; ++i) {
        Fighter().Hit();
        Pupil(0).Hit();
    }
    EXPECT_STREQ(Fighter().stay.state(), "KnockedOut");
    EXPECT_STREQ(Pupil(0).stay.state(), "KnockedOut");
    Seconds(StudentStateUI::kCountdownTime + 2);
    EXPECT_STREQ(Fighter().stay.state(), "Free") << "revived: as long as the player likes";
    Seconds(60);
    EXPECT_EQ(SoftLocks(log), 0);
}

// Found by the check: the turn to the boss outlives a knock-out in its middle, and its end used to
// throw and set the downed pupil roaming, a walk it never finished once hidden.
TEST_F(BossFightTest, APupilKnockedOutDuringItsTurnToThrowStaysDown) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    LogCapture log;
    BF1Student& pupil = Pupil(0);
    pupil.Grab(FindAll<DropObject>()[0]);
    Seconds(BF1Student::kGrabPause + BF1Student::kTurnTime / 2);  // turning to the boss
    for (int i = 0; i < BF1Student::kHearts; ++i) pupil.Hit();
    Seconds(StudentStateUI::kCountdownTime - 1);
    EXPECT_STREQ(pupil.stay.state(), "KnockedOut") << "no throw and no roaming while down";
    ASSERT_TRUE(RunUntil(2, [&] { return pupil.currentHP() == BF1Student::kHearts; }));
    EXPECT_STREQ(pupil.stay.state(), "Roaming") << "revived";
    EXPECT_EQ(SoftLocks(log), 0);
}

// Found by the soak: a pupil touching an object in the second between its knock-out and its
// hiding grabbed it; hidden, it never threw, and once back it held the object and stayed busy
// for the rest of the fight, grabbing nothing more, the object kept from everybody else.
TEST_F(BossFightTest, APupilWhoIsDownGrabsNothingItTouches) {
    LoadFight();
    ASSERT_TRUE(PlayOpening());
    Boss().IsFighting = false;
    BF1Student& pupil = Pupil(0);
    for (int i = 0; i < BF1Student::kHearts; ++i) pupil.Hit();
    DropObject* object = nullptr;
    for (DropObject* d : FindAll<DropObject>())
        if (!d->InUse) object = d;
    ASSERT_NE(object, nullptr);
    object->transform().position(pupil.transform().position() + Vector3(0, 0.3f, 0));
    Seconds(BF1Student::kHideDelay / 2);
    EXPECT_FALSE(pupil.dropOject) << "down: hands off";
    EXPECT_FALSE(object->InUse);
    ASSERT_TRUE(RunUntil(StudentStateUI::kCountdownTime + 2,
                         [&] { return pupil.currentHP() == BF1Student::kHearts; }));
    EXPECT_FALSE(pupil.Busy) << "back up, free to grab";
    EXPECT_STREQ(pupil.stay.state(), "Roaming");
}
