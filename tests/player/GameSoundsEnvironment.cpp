// The game registers its sounds at start-up; so does every test program that plays them, so
// characters and screens find their clips by the game's names (no sound is synthesized: the
// tests run on the null backend).
#include <gtest/gtest.h>

#include "content/sounds/GameSounds.h"

namespace {
struct GameSounds : ::testing::Environment {
    void SetUp() override { RegisterGameSounds(); }
};
const auto* const kGameSounds = ::testing::AddGlobalTestEnvironment(new GameSounds);
}  // namespace
