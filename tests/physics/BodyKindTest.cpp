// A body switched between kinematic and dynamic stays the same Bullet body: its contacts must come
// and go as if it had been made afresh.
#include <algorithm>

#include "PhysicsTestSupport.h"

namespace {

class BodyKindTest : public PhysicsTest {};

TEST_F(BodyKindTest, ABodySwitchedInPlaceMeetsWhatItTouchesAsAFreshOneWould) {
    GameObject& floor = Ground(0);
    GameObject& ball = Ball({0, 0.25f, 0}, 0.25f);
    Rigidbody& rb = Body(ball);
    rb.isKinematic(true);  // held resting on the floor: kinematic against static meets nothing
    Steps(10);
    ContactLog& log = Contacts(floor);
    EXPECT_TRUE(log.entries.empty());

    rb.isKinematic(false);
    float lowest = ball.transform().position().y;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        lowest = std::min(lowest, ball.transform().position().y);
    }
    EXPECT_GT(lowest, 0.25f - 0.01f) << "let go on the floor, it stands on it at once";
    EXPECT_EQ(log.Count("CollisionEnter"), 1);

    rb.isKinematic(true);
    Steps(2);
    EXPECT_EQ(log.Count("CollisionExit"), 1) << "taken up again, it leaves the floor's contacts";
    Steps(10);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);

    rb.isKinematic(false);
    Steps(5);
    EXPECT_EQ(log.Count("CollisionEnter"), 2);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.01f);
}

}  // namespace
