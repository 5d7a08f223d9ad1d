/*
 * Checks the ways a clip comes by its samples: handed over complete, built by a plain function on
 * first demand, or filled with silence when that function throws. The builders are free functions,
 * so Slow reports through the global slowBuilds how often it ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {

std::atomic<int> slowBuilds{0};
std::vector<float> Slow() {
    ++slowBuilds;
    // Long enough that the other threads arrive while it is still being built.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return std::vector<float>(1000, 0.25f);
}

std::vector<float> Broken() {
    throw std::runtime_error("out of ideas");
}

}  // namespace

TEST(AudioClip, AClipWithItsSamplesIsReadyAtOnce) {
    const AudioClip clip("given", std::vector<float>(441, 0.5f));
    EXPECT_TRUE(clip.ready());
    EXPECT_FALSE(clip.untouched());
    EXPECT_EQ(clip.frames(), 441u);
    // 441 frames last 0.01 s at 44100 samples a second.
    EXPECT_FLOAT_EQ(clip.length(), 0.01f);
    ASSERT_NE(clip.readySamples(), nullptr);
    EXPECT_FLOAT_EQ(clip.readySamples()[440], 0.5f);
}

TEST(AudioClip, ADeferredClipIsBuiltOnceHoweverManyThreadsAskAtOnce) {
    // The counter is shared by the whole process, so it is reset before any thread can reach the
    // builder.
    slowBuilds = 0;
    const AudioClip clip("slow", 1000, Slow);
    EXPECT_TRUE(clip.untouched());
    EXPECT_EQ(clip.frames(), 1000u);
    std::vector<std::thread> threads;
    std::atomic<int> sawAll{0};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            // Every caller returns only once the samples are there.
            if (clip.samples().size() == 1000 && clip.samples()[999] == 0.25f) ++sawAll;
        });
    // Both counts are final only once every thread has been joined.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(slowBuilds, 1);
    EXPECT_EQ(sawAll, 4);
    EXPECT_TRUE(clip.ready());
}

TEST(AudioClip, ABuilderThatFailsLeavesSilenceOfTheLengthAndAnErrorLine) {
    Log::SetConsole(false);
    LogCapture log;
    const AudioClip clip("broken", 300, Broken);
    const auto s = clip.samples();
    Log::SetConsole(true);
    // The declared 300 frames hold although the builder never returned any samples.
    ASSERT_EQ(s.size(), 300u);
    EXPECT_EQ(std::count(s.begin(), s.end(), 0.0f), 300);
    EXPECT_TRUE(clip.ready());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "out of ideas"));
}
