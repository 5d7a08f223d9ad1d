/*
 * Flies coins from a start point to a counter and checks how many there are, where they are, when
 * they land and when the caller's action runs. The fixture wires a FlyMoney to a counter, a burst
 * object and an empty coin prefab; DoFlyMoney starts a flight, and stepping the engine moves it
 * on. Coins stay in moneyList after landing and are only deactivated, so the tests can look at
 * them by index and see them reused. The path tests call the static path function directly and
 * need no flight.
 */
#include <cmath>
#include <vector>

#include "ScreensTest.h"
#include "platform/core/Prefab.h"
#include "screens/FlyMoney.h"
#include "shell/Prefs.h"

namespace {

class FlyMoneyTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        GameObject& counter = GameObject::Create("CoinCounter");
        counter.transform().position(kEnd);
        // Starts inactive so that a test can tell the flight switched it on.
        GameObject& burst = GameObject::Create("Burst");
        burst.SetActive(false);
        engine->BeginBuild();
        // The fields are filled in between BeginBuild and EndBuild, so the component is complete
        // when its build ends.
        GameObject& go = GameObject::Create("FlyMoney");
        fly = &go.AddComponent<FlyMoney>();
        fly->moneyPrefab = MakePrefab("Coin", [](GameObject&) {});
        fly->target = &counter.transform();
        fly->effect = &burst;
        engine->EndBuild(go);
        // Cleared last, so that sounds are counted from the start of the test body.
        audio->ClearRecords();
    }

    // Counts coins in flight. Entries whose reference tests false are skipped before being read,
    // and landed coins remain in the list but are inactive.
    int ActiveCoins() const {
        int n = 0;
        for (const Ref<Transform>& c : fly->moneyList) n += c && c->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    static constexpr Vector3 kStart{100, 100, 0};
    static constexpr Vector3 kEnd{1100, 600, 0};
    FlyMoney* fly = nullptr;
};

}  // namespace

TEST_F(FlyMoneyTest, SpriteCountFollowsTheCoinsBetweenOneAndTen) {
    // The table fits one sprite per five coins, rounded down and kept within 1 to 10: 49 / 5 gives
    // 9, while 0, 4 and -3 are raised to 1 and 200 is cut to 10.
    const std::pair<int, int> cases[] = {{200, 10}, {4, 1},   {0, 1},   {5, 1},
                                         {49, 9},   {50, 10}, {51, 10}, {-3, 1}};
    for (auto [coins, sprites] : cases) EXPECT_EQ(FlyMoney::SpriteCount(coins), sprites) << coins << " coins";
}

TEST_F(FlyMoneyTest, WhilePausedTheCoinsBurstOutStreamInAndTheBalanceIsPaidOnceAtTheEnd) {
    Time::timeScale(0);  // a popup paused the game: the flight runs on real time
    Prefs::SAVE_MONEY(7);
    int paid = 0;
    fly->DoFlyMoney(
        kStart, 49, [&] { ++paid, Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + 49); }, true);
    ASSERT_EQ(ActiveCoins(), 9);
    ASSERT_EQ(fly->moneyList.size(), 9u);

    // Frame by frame: where the coins are when the burst ends, when each one lands, when the pay comes.
    constexpr float kFrame = 1.f / 60.f;
    // -1 marks a coin that has not landed. One that never lands keeps it and fails the timing
    // check below.
    std::vector<float> landed(9, -1.f);
    float paidAt = -1.f;
    // 90 frames are 1.5 s, well past the slowest coin's landing at 0.95 s.
    for (int frame = 1; frame <= 90; ++frame) {
        engine->Step(kFrame);
        const float t = static_cast<float>(frame) * kFrame;
        if (frame == 11) {  // the last frame of the 0.2 s burst
            for (size_t i = 0; i < 9; ++i) {
                const Vector3 p = fly->moneyList[i]->position();
                EXPECT_NEAR(p.x, kStart.x - 100.f, 2.f) << "coin " << i << " bursts 100 px to the left";
                EXPECT_EQ(p.y, kStart.y) << "coin " << i;
            }
        }
        for (size_t i = 0; i < 9; ++i)
            if (landed[i] < 0 && !fly->moneyList[i]->gameObject().activeSelf()) landed[i] = t;
        if (paidAt < 0 && paid) paidAt = t;
    }
    // Each later coin is 0.05 s quicker than the one before: 0.75 s for the first after the burst.
    for (size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(landed[i], 0.2f + 0.75f - 0.05f * static_cast<float>(i), 1.5f * kFrame) << "coin " << i;
    EXPECT_NEAR(paidAt, 0.7f, 1.5f * kFrame) << "paid while the slower coins are still on their way";
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Prefs::SAVE_MONEY(), 56);
    EXPECT_TRUE(fly->effect->activeSelf()) << "the burst plays at the counter";
    EXPECT_EQ(fly->effect->transform().position(), kEnd);
    EXPECT_EQ(ActiveCoins(), 0) << "every coin is retired on arrival";
    EXPECT_EQ(audio->PlayCount(StringConst::SOUND_COIN_IN), 9) << "one chime per arriving coin";
    // Another second of running shows that the action is not repeated and no more coins are made.
    Seconds(1.f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(fly->moneyList.size(), 9u);
}

TEST_F(FlyMoneyTest, OverlappingFlightsShareTheCoinsAndReuseThemLater) {
    int actions = 0;
    fly->DoFlyMoney(
        kStart, 200, [&] { ++actions; }, true);
    fly->DoFlyMoney(
        kStart, 20, [&] { ++actions; }, true);
    // 200 coins make 10 sprites and 20 make 4.
    EXPECT_EQ(fly->moneyList.size(), 14u) << "the second flight finds every coin busy and makes its own";
    Seconds(1.5f);
    EXPECT_EQ(actions, 2);
    // 60 coins ask for 10 sprites, fewer than the 14 now idle, so the list must not grow.
    fly->DoFlyMoney(kStart, 60, {}, true);  // an absent action is fine
    EXPECT_EQ(fly->moneyList.size(), 14u) << "idle coins are reused";
    EXPECT_EQ(ActiveCoins(), 10);
    Seconds(1.5f);
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(FlyMoneyTest, ConsecutiveCoinsBowOutOnAlternateSides) {
    fly->DoFlyMoney(kStart, 20, {}, true);
    Seconds(0.2f + 0.3f);  // burst, then a little over half of the shortest path
    const Vector3 line = kEnd - kStart;
    for (size_t i = 0; i < fly->moneyList.size(); ++i) {
        const Vector3 p = fly->moneyList[i]->position() - kStart;
        // The z part of the cross product: positive on one side of the line, negative on the
        // other, zero on it. The line is (1000, 500), so an offset of (500, 350) gives 100000 and
        // (500, 150) gives -100000. A negative product of two neighbours' values means opposite
        // sides.
        const float side = line.x * p.y - line.y * p.x;  // which side of the straight line
        EXPECT_GT(std::abs(side), 1.f) << "coin " << i << " left the line";
        if (i > 0) {
            const Vector3 q = fly->moneyList[i - 1]->position() - kStart;
            EXPECT_LT(side * (line.x * q.y - line.y * q.x), 0.f) << "coins " << i - 1 << " and " << i;
        }
    }
}

TEST_F(FlyMoneyTest, WavyPathBowsOutByItsHeightOnTheChosenSide) {
    const Vector3 a{0, 0, 5}, b{400, 200, 5};
    const auto up = FlyMoney::GetPathFrom2Vector(a, b, true, 1, 100);
    const auto down = FlyMoney::GetPathFrom2Vector(a, b, false, 1, 100);
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up.front(), a);
    EXPECT_EQ(up.back(), b);
    const Vector3 mid = (a + b) * 0.5f;
    for (const auto* path : {&up, &down}) {
        // The ends keep z = 5 but the bow is expected at z = 0, so the offset is taken in the
        // plane only.
        const Vector3 off = (*path)[1] - Vector3(mid.x, mid.y, 0);
        EXPECT_NEAR(glm::length(Vector3(off.x, off.y, 0)), 100.f, 1e-3f);
        EXPECT_NEAR(glm::dot(Vector3(off.x, off.y, 0), b - a), 0.f, 1e-2f) << "perpendicular to the line";
        EXPECT_EQ((*path)[1].z, 0.f);
    }
    EXPECT_NEAR(up[1].x + down[1].x, 2 * mid.x, 1e-3f) << "mirror images";

    const auto twoWaves = FlyMoney::GetPathFrom2Vector(a, b, true, 2, 50);
    // Each wave adds two points to the starting one: 3 points for one wave, 5 for two, with the
    // bows at the odd indices.
    ASSERT_EQ(twoWaves.size(), 5u);
    // The bows sit off the quarter points, at x = 100 and x = 300. A 50 pixel bow square to this
    // line shifts x by about 22, so its direction shows clearly.
    EXPECT_GT(twoWaves[1].x, a.x + (b.x - a.x) / 4) << "first bow on the up side";
    EXPECT_LT(twoWaves[3].x, a.x + 3 * (b.x - a.x) / 4) << "second bow on the other side";
}

TEST_F(FlyMoneyTest, LevelPathBowsStraightUpAndDown) {
    // The perpendicular of a level line is vertical; the slope formula would divide by zero.
    const auto path = FlyMoney::GetPathFrom2Vector({0, 300, 0}, {600, 300, 0}, true, 2, 80);
    ASSERT_EQ(path.size(), 5u);
    for (const Vector3& p : path) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // The bows are 80 above and below y = 300, at a quarter and three quarters of the 600 pixel
    // line.
    EXPECT_EQ(path[1], Vector3(150, 380, 0));
    EXPECT_EQ(path[3], Vector3(450, 220, 0));
}

TEST_F(FlyMoneyTest, WithoutACoinTemplateTheActionStillRuns) {
    fly->moneyPrefab = nullptr;
    int paid = 0;
    // The action may carry the payment, so it must not depend on there being a coin to show.
    fly->DoFlyMoney(
        kStart, 10, [&] { ++paid; }, true);
    Seconds(1.f);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(fly->moneyList.empty());
}
