// The game's layers carry their names and numbers in the engine's registry once the game has
// registered its content (the test environment does so, as the program does at start-up).
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "platform/physics/LayerMask.h"

namespace {

TEST(GameLayers, TheGameNamesItsLayersAfterTheBuiltInOnes) {
    struct Case {
        const char* name;
        int layer;
    } cases[] = {{"Default", 0}, {"Ignore Raycast", 2},      {"Ground", 8},
                 {"Player", 9},  {"InteractableObject", 10}, {"Student", 11},
                 {"Boss", 12}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    // Again after a reset, as the scene fixtures do, and registering twice changes nothing.
    LayerMask::ResetToDefaults();
    EXPECT_EQ(LayerMask::NameToLayer("Boss"), -1);
    RegisterGameLayers();
    RegisterGameLayers();
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Boss"}), (1 << 8) | (1 << 12));
    EXPECT_EQ(LayerMask::RegisterLayer("Extra"), 13) << "the next free slot";
    LayerMask::ResetToDefaults();
    RegisterGameLayers();
}

}  // namespace
