// The watchdog of runs without a player: game time standing still, and a frame that never ends.
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "app/Watchdog.h"
#include "support/EngineTest.h"

namespace {

class WatchdogTest : public EngineTest {};

// Time scale 0 (a popup nobody closes) is stuck once it has lasted the limit in frames; game time
// moving again, however slowly, is not.
TEST_F(WatchdogTest, GameTimeStandingStillForTheLimitIsAStall) {
    Watchdog watchdog(60, 2);
    auto runFor = [&](float seconds) {
        bool stalled = false;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine->Step(1.f / 60.f);
            watchdog.Beat();
            stalled = watchdog.GameTimeStalled();
        }
        return stalled;
    };
    EXPECT_FALSE(runFor(3));
    Time::timeScale(0);
    EXPECT_FALSE(runFor(1.9f));
    EXPECT_TRUE(runFor(0.2f));
    Time::timeScale(0.05f);
    EXPECT_FALSE(runFor(3));
}

// A frame that hangs ends the process with status 3 and a line that says what happened.
TEST(Watchdog, AFrameThatNeverEndsEndsTheRun) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDERR_FILENO);
        Watchdog watchdog(0.3, 30);
        watchdog.Beat();
        std::this_thread::sleep_for(std::chrono::seconds(10));  // the hung frame
        _exit(0);
    }
    close(out[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string said;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    close(out[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_NE(said.find("no frame has finished"), std::string::npos) << said;
}

}  // namespace
