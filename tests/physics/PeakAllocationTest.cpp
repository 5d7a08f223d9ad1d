// A new peak deep into a game costs no heap call: more contacts solved at once than ever before (a
// pile of thrown things waking together), or more objects in the world at once than ever before
// (every pooled copy taken out together).
#include <vector>

#include "PhysicsTestSupport.h"
#include "support/AllocationCounter.h"

namespace {

class PeakAllocationTest : public PhysicsTest {};

TEST_F(PeakAllocationTest, ManyBodiesWakingTogetherAllocateNothing) {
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

TEST_F(PeakAllocationTest, EveryPooledCopyTakenOutTogetherAllocatesNothing) {
    if (!alloc_counter::Available()) GTEST_SKIP() << "no allocation counter in this build";
    // Copies made and put away at once, as a pool does, far apart in the air: nothing to touch.
    std::vector<GameObject*> copies;
    for (int i = 0; i < 96; ++i) {
        const Vector3 at(3.0f * static_cast<float>(i % 12), 10.0f, 3.0f * static_cast<float>(i / 12));
        copies.push_back(&Ball(at, 0.2f, "Copy"));
        copies.back()->SetActive(false);
    }
    // Warm: a few out at a time.
    for (int i = 0; i < 12; ++i) {
        copies[static_cast<size_t>(i)]->SetActive(true);
        Steps(2);
        copies[static_cast<size_t>(i)]->SetActive(false);
    }
    Steps(2);

    alloc_counter::Begin();
    for (GameObject* c : copies) c->SetActive(true);
    Steps(2);
    EXPECT_EQ(alloc_counter::End(), 0);
    for (const GameObject* c : copies) EXPECT_LT(c->transform().position().y, 10.0f) << "out and falling";
}

}  // namespace
