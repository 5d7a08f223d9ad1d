// One call puts the process back: the clock, the random generator, the log's console and what the
// other modules hooked in; never while an engine is running on that state.
#include <cstdint>
#include <vector>

#include "platform/core/ProcessState.h"
#include "support/EngineTest.h"

namespace {
int g_hookRuns = 0;

std::vector<uint32_t> Draws() {
    std::vector<uint32_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(Random::NextUInt());
    return out;
}
}  // namespace

TEST(ProcessStateTest, ResetPutsBackTheStartAndRunsHookedResets) {
    ProcessState::Reset();
    const std::vector<uint32_t> fresh = Draws();
    static const bool hooked = ProcessState::OnReset([] { ++g_hookRuns; });
    EXPECT_TRUE(hooked);
    const int runsBefore = g_hookRuns;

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
        EXPECT_EQ(g_hookRuns, runsBefore);
    }
    Time::timeScale(0.25f);
    Time::fixedDeltaTime(0.05f);
    Random::InitState(5);
    ProcessState::Reset();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Draws(), fresh) << "the generator starts over as an unseeded process";
    EXPECT_EQ(g_hookRuns, runsBefore + 1);
}
