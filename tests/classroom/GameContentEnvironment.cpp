// The game registers its content at start-up; so does every test program that builds its
// objects, so characters and screens find their clips by the game's names and its layers carry
// their names (no sound is synthesized: the tests run on the null backend). The reset after each
// case puts the layer registry back to the engine's own names; the game's go back in with it, so
// a case that runs after another still finds them, as it does in a fresh process.
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "platform/core/ProcessState.h"

namespace {
struct GameContent : ::testing::Environment {
    void SetUp() override {
        RegisterGameContent();
        // Hooked here rather than at start-up, so it runs after the registry's own reset.
        ProcessState::OnReset(&RegisterGameLayers);
    }
};
const auto* const kGameContent = ::testing::AddGlobalTestEnvironment(new GameContent);
}  // namespace
