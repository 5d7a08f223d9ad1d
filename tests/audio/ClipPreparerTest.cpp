#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/ClipPreparer.h"

namespace {

// The builders are plain functions: they record their order here and the first one waits at a
// gate, so the test can rearrange the queue while the one worker is busy.
std::mutex m;
std::condition_variable cv;
bool gateOpen = false;
bool gateReached = false;
std::vector<std::size_t> built;  // lengths, in build order

template <std::size_t N>
std::vector<float> Make() {
    std::lock_guard lock(m);
    built.push_back(N);
    return std::vector<float>(N, 0.1f);
}
std::vector<float> Gate() {
    std::unique_lock lock(m);
    gateReached = true;
    cv.notify_all();
    cv.wait(lock, [] { return gateOpen; });
    built.push_back(0);
    return std::vector<float>(5000, 0.1f);
}

AudioClipPtr Deferred(std::size_t frames, AudioClip::Builder b) {
    return std::make_shared<const AudioClip>("clip" + std::to_string(frames), frames, b);
}

struct ClipPreparerTest : ::testing::Test {
    void SetUp() override {
        std::lock_guard lock(m);
        gateOpen = gateReached = false;
        built.clear();
    }
    void WaitAtGate() {
        std::unique_lock lock(m);
        cv.wait(lock, [] { return gateReached; });
    }
    void OpenGate() {
        {
            std::lock_guard lock(m);
            gateOpen = true;
        }
        cv.notify_all();
    }
};

}  // namespace

TEST_F(ClipPreparerTest, BuildsLongestFirstAndARequestGoesAheadOfTheQueue) {
    ClipPreparer preparer(1);
    const auto gate = Deferred(5000, Gate);  // the longest: taken first
    const auto small = Deferred(10, Make<10>), mid = Deferred(100, Make<100>),
               big = Deferred(1000, Make<1000>);
    const std::vector<AudioClipPtr> clips{small, gate, mid, big};
    preparer.Prepare(clips);
    WaitAtGate();
    EXPECT_EQ(preparer.queued(), 3u);

    // A voice is waiting on the short one: it goes next, before the longer ones.
    preparer.Request(small);
    preparer.Request(small);  // asked twice, queued once
    EXPECT_EQ(preparer.queued(), 3u);
    preparer.Prepare(clips);  // queued or being built already: nothing changes
    EXPECT_EQ(preparer.queued(), 3u);
    OpenGate();
    preparer.WaitIdle();

    EXPECT_EQ(built, (std::vector<std::size_t>{0, 10, 1000, 100}));
    for (const auto& c : clips) EXPECT_TRUE(c->ready()) << c->name();
    EXPECT_EQ(preparer.queued(), 0u);
}

TEST_F(ClipPreparerTest, ReadyClipsAreLeftAloneAndALateRequestIsStillBuilt) {
    ClipPreparer preparer(2);
    const auto done = std::make_shared<const AudioClip>("done", std::vector<float>(10, 0.1f));
    const auto early = Deferred(100, Make<100>);
    early->Prepare();
    preparer.Prepare(std::vector<AudioClipPtr>{done, early});
    EXPECT_EQ(preparer.queued(), 0u);
    preparer.WaitIdle();
    EXPECT_TRUE(built == std::vector<std::size_t>{100}) << "built once, by the caller";

    // Workers sleep when idle and wake for a request that was never queued.
    const auto late = Deferred(10, Make<10>);
    preparer.Request(late);
    preparer.WaitIdle();
    EXPECT_TRUE(late->ready());
}

TEST_F(ClipPreparerTest, GoingAwayFinishesTheClipInHandAndDropsTheRest) {
    const auto gate = Deferred(5000, Gate);
    const auto rest = Deferred(10, Make<10>);
    {
        ClipPreparer preparer(1);
        preparer.Prepare(std::vector<AudioClipPtr>{gate, rest});
        WaitAtGate();
        OpenGate();
    }
    EXPECT_TRUE(gate->ready());
    // Dropped unless the worker got to it before the queue was cleared; either way not half-built.
    EXPECT_TRUE(rest->ready() || rest->untouched());
}
