/*
 * Draws from the random generator under fixed seeds and checks that values stay in range, come
 * close to both ends, and repeat when the seed does.
 */
#include <set>

#include "support/EngineTest.h"

TEST(RandomTest, RangesAndRepeatability) {
    Random::InitState(7);
    std::set<int> seen;
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "integer upper bound is excluded";
        seen.insert(v);
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
        float u = Random::value();
        sawMin |= u < 1e-3f;
        sawMax |= u > 1 - 1e-3f;
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0001f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(sawMin && sawMax);
    // An empty range gives back its bound, although the upper bound is normally excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
