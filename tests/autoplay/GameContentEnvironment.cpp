// The game registers its content at start-up; so does every test program that builds its
// objects, so characters and screens find their clips by the game's names and its layers carry
// their names (no sound is synthesized: the tests run on the null backend).
#include <gtest/gtest.h>

#include "content/GameContent.h"

namespace {
struct GameContent : ::testing::Environment {
    void SetUp() override { RegisterGameContent(); }
};
const auto* const kGameContent = ::testing::AddGlobalTestEnvironment(new GameContent);
}  // namespace
