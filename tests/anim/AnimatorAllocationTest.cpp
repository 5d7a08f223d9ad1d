// Steady-state animation must not touch the heap.
#include "support/AllocationCounter.h"
#include "anim/Rig.h"

namespace {
// Counts "Foot" events with a handler that does not allocate, so it adds nothing to the count
// being tested.
class StepCounter : public Component {
public:
    StepCounter() {
        RegisterMessage("Foot", [this] { ++steps; });
    }
    int steps = 0;
};
}  // namespace

using AnimatorAllocationTest = AnimTest;

TEST_F(AnimatorAllocationTest, PlayingFadingAndRaisingEventsAllocatesNothing) {
    auto walk = std::make_shared<AnimationClip>("Walk", 0.5f, true);
    walk->Track("Hips/ArmR").Euler(0, {0, 0, -30}).Euler(0.25f, {0, 0, 30}).Euler(0.5f, {0, 0, -30});
    walk->Track("Hips").Position(0, {0, 1, 0}).Position(0.25f, {0, 1.05f, 0}).Position(0.5f, {0, 1, 0});
    walk->Event(0.1f, "Foot").Event(0.35f, "Foot");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Walk").AddTrigger("Wave");
    c->AddState("Idle", HoldClip("Idle", 0, 1, true));
    c->AddState("Walk", walk);
    c->AddTransition("Idle", "Walk").If("Walk").Duration(0.2f);
    c->AddTransition("Walk", "Idle").IfNot("Walk").Duration(0.2f);
    auto& counter = model->AddComponent<StepCounter>();
    Animator& a = AddAnimator(c);
    Frames(3);  // binds the joints and sizes the buffers

    alloc_counter::Begin();
    for (int i = 0; i < 240; ++i) {
        // Forty frames are about 0.67 seconds, longer than the 0.2 second fade, so each fade
        // finishes and both states also play on their own between the switches.
        if (i % 40 == 0) a.SetBool("Walk", !a.GetBool("Walk"));  // keeps cross-fading
        a.SetTrigger("Wave");                                    // by name, and a trigger nothing uses
        Frames(1);
    }
    // The count is taken before the next check, so whatever the test framework allocates
    // afterwards stays out of it.
    EXPECT_EQ(alloc_counter::End(), 0);
    // Guards against an empty success: without steps, the walk clip and its events would not have
    // run during the count.
    EXPECT_GT(counter.steps, 4);
}
