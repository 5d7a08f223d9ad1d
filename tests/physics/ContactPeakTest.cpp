// A room's world makes its contact solver's room with it: a new peak of contacts solved at once
// deep into a game (a pile of thrown things waking together) costs no heap call.
#include <vector>

#include "PhysicsTestSupport.h"
#include "support/AllocationCounter.h"

namespace {

class ContactPeakTest : public PhysicsTest {};

TEST_F(ContactPeakTest, ManyBodiesWakingTogetherAllocateNothing) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    Ground(0, {40, 1, 40});
    // Boxes standing apart on the floor, four contact points each.
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 144; ++i) {
        const Vector3 at(static_cast<float>(i % 12) - 6.0f, 0.2f, static_cast<float>(i / 12) - 6.0f);
        boxes.push_back(&Box(at, {0.4f, 0.4f, 0.4f}, "Box").AddComponent<Rigidbody>());
        boxes.back()->Sleep();
    }
    // Warm: one box at a time awake, so the solver never meets more than one box's contacts.
    for (int i = 0; i < 12; ++i) {
        boxes[static_cast<size_t>(i)]->WakeUp();
        Steps(3);
        boxes[static_cast<size_t>(i)]->Sleep();
        Steps(1);
    }
    for (const Rigidbody* b : boxes) ASSERT_TRUE(b->IsSleeping());

    alloc_counter::Begin();
    for (Rigidbody* b : boxes) b->WakeUp();
    Steps(3);
    EXPECT_EQ(alloc_counter::End(), 0);
    for (const Rigidbody* b : boxes) {
        EXPECT_FALSE(b->IsSleeping());
        EXPECT_NEAR(b->transform().position().y, 0.2f, 0.01f) << "held up by the floor's contacts";
    }
}

}  // namespace
