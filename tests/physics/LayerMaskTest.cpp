/*
 * Checks the table that ties layer names to layer numbers: lookups both ways, masks built from
 * names, and registration of new layers. The slot numbers the tests expect hold only if they start
 * from the built-in layers alone, because a registered name takes a slot away from later ones.
 */
#include "PhysicsTestSupport.h"

namespace {

class LayerMaskTest : public PhysicsTest {};

TEST_F(LayerMaskTest, OnlyTheBuiltInLayersAreNamedFromTheStart) {
    struct Case {
        const char* name;
        int layer;
    } cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    // Slot 3 lies among the built-in layers yet has no name. An unnamed slot answers with an empty
    // string, an unknown name with -1.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    for (int user = 8; user < LayerMask::kLayerCount; ++user)
        EXPECT_EQ(LayerMask::LayerToName(user), "") << "a game names its own layers";
    EXPECT_EQ(LayerMask::LayerToName(40), "");

    // A reset forgets what was registered.
    ASSERT_TRUE(LayerMask::RegisterLayer(8, "Ground"));
    LayerMask::ResetToDefaults();
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST_F(LayerMaskTest, GetMaskCombinesNamesAndReportsUnknownOnes) {
    LogCapture logs;
    ASSERT_TRUE(LayerMask::RegisterLayer(8, "Ground"));
    ASSERT_TRUE(LayerMask::RegisterLayer(9, "Player"));
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Player"}), (1 << 8) | (1 << 9));
    // The unknown name adds no bit and does not spoil the rest, so the mask is still 256, the bit
    // of layer 8.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Typo"}), 1 << 8);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Typo"));
    EXPECT_EQ(LayerMask::GetMask({}), 0);
}

TEST_F(LayerMaskTest, RegisteringTakesFreeSlotsAndRefusesClashes) {
    LogCapture logs;
    const int a = LayerMask::RegisterLayer("Projectile");
    EXPECT_EQ(a, 8) << "the first slot after the built-in layers";
    EXPECT_EQ(LayerMask::RegisterLayer("Projectile"), a) << "same name, same layer";
    EXPECT_EQ(LayerMask::NameToLayer("Projectile"), a);
    EXPECT_TRUE(LayerMask::RegisterLayer(20, "Desk"));
    EXPECT_FALSE(LayerMask::RegisterLayer(21, "Desk")) << "a name names one layer";
    EXPECT_FALSE(LayerMask::RegisterLayer(32, "Out"));
    EXPECT_EQ(LayerMask::RegisterLayer(""), -1);
    // Appended rather than "L" + to_string(i): GCC 12 at -O3 reports a false overlapping copy there.
    for (int i = 0; i < 32; ++i) LayerMask::RegisterLayer(std::string("L").append(std::to_string(i)));
    // The loop offers 32 names, more than the slots still free, so no slot is left here whichever
    // names were refused.
    EXPECT_EQ(LayerMask::RegisterLayer("OneTooMany"), -1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "all layers are taken"));
}

}  // namespace
