// The game registers its content at start-up; so does every test program that builds its
// objects, so characters and screens find their clips by the game's names and its layers carry
// their names (no sound is synthesized: the tests run on the null backend). The reset after each
// case puts the layer registry back to the engine's own names; the game's go back in before each
// case, so a case that runs after another still finds them, as it does in a fresh process.
#include <gtest/gtest.h>

#include "content/GameContent.h"

namespace {
struct GameContent : ::testing::Environment {
    void SetUp() override {
        RegisterGameContent();
        ::testing::UnitTest::GetInstance()->listeners().Append(new GameLayersBeforeEachCase);
    }
    struct GameLayersBeforeEachCase : ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override { RegisterGameLayers(); }
    };
};
const auto* const kGameContent = ::testing::AddGlobalTestEnvironment(new GameContent);
}  // namespace
