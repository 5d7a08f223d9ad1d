#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, ParsesOptions) {
    auto r = ParseCommandLine({"--headless", "--frames", "600", "--scene", "Chapter 2", "--seed", "42",
                               "--data-dir", "saves", "--screenshot", "a.png", "--at", "2.5", "--size",
                               "800x600", "--dev"});
    ASSERT_EQ(r.error, "");
    const GameOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.scene, "Chapter 2");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "saves");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_FLOAT_EQ(o.screenshotAt, 2.5f);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.dev);
}

TEST(CommandLineTest, RejectsBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--seed", "x"},
        {"--at", "-2"}, {"--size", "800"}, {"--size", "10x10"}, {"--scene"},
    };
    for (const auto& args : bad) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}
