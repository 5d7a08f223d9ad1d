// One call puts every part of the process back as a fresh process has it (the clock, the random
// generator, any module's part), keeps the parts that only ever grow, and refuses while an engine
// is running on that state.
#include <cstdint>
#include <vector>

#include "platform/core/ProcessState.h"
#include "support/EngineTest.h"

namespace {
std::vector<uint32_t> Draws() {
    std::vector<uint32_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(Random::NextUInt());
    return out;
}

struct Counter {
    int value = 3;
    std::vector<int> items;
};

struct Grows {
    static constexpr bool kKeptOnReset = true;
    int value = 0;
};
}  // namespace

TEST(ProcessStateTest, ResetPutsEveryPartBackAndKeepsWhatOnlyGrows) {
    ProcessState::Reset();
    const std::vector<uint32_t> fresh = Draws();
    Counter& counter = ProcessState::Part<Counter>();
    counter.value = 7;
    counter.items.assign(100, 1);
    ProcessState::Part<Grows>().value = 5;

    {
        Engine engine;
        Time::timeScale(0.25f);
        Time::fixedDeltaTime(0.05f);
        engine.Step(0.1f);
        Random::InitState(5);
        LogCapture log;
        ProcessState::Reset();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "while an engine runs")) << "refused";
        EXPECT_EQ(Time::timeScale(), 0.25f);
        EXPECT_EQ(counter.value, 7);
    }
    Time::timeScale(0.25f);
    Time::fixedDeltaTime(0.05f);
    Random::InitState(5);
    ProcessState::Reset();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Draws(), fresh) << "the generator starts over as an unseeded process";
    EXPECT_EQ(&ProcessState::Part<Counter>(), &counter) << "a part keeps its address";
    EXPECT_EQ(counter.value, 3);
    EXPECT_TRUE(counter.items.empty());
    EXPECT_EQ(ProcessState::Part<Grows>().value, 5);
}
