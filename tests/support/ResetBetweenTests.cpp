// Part of every test program: after each case the process goes back to how it started
// (platform/core/ProcessState.h), so a case that changes the time scale, the layer names or an
// installed service leaves nothing behind for the next, even when it fails half-way.
#include <gtest/gtest.h>

#include "platform/core/ProcessState.h"

namespace {
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
    // Called once the fixture is gone, with the engine it held.
    void OnTestEnd(const ::testing::TestInfo&) override { ProcessState::Reset(); }
};

[[maybe_unused]] const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
    return true;
}();
}  // namespace
