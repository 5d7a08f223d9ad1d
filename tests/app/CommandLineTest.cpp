/*
 * Feeds argument lists straight to ParseCommandLine and checks the ParseResult that comes back,
 * without starting the game. A result carries both the parsed options and an error text, and an
 * empty error means the arguments were accepted. One test covers a full valid line, two cover
 * refusals, and the last covers the autoplay and report options. The longer tests are tables, so a
 * new case is usually one more row.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, ParsesOptions) {
    auto r = ParseCommandLine({"--headless", "--frames", "600", "--scene", "Chapter 2", "--seed", "42",
                               "--data-dir", "saves", "--screenshot", "a.png", "--at", "2.5", "--size",
                               "800x600", "--dev"});
    // Stops here on a parse error, so the checks below never judge options from a refused line.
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
    // Asks only for some error, not its wording. The label is the option name, so the three
    // "--frames" rows look alike when one fails.
    for (const auto& args : bad) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}

// Values that used to slip through: each must be refused with a message naming the option, since
// an empty screenshot name opened an endless window and a non-finite or huge --at never ended.
TEST(CommandLineTest, RefusesEmptyNonFiniteAndOutOfRangeValues) {
    struct Case {
        std::vector<std::string> args;
        // A fragment to be found anywhere in the message, so the rest of the wording may change.
        const char* says;
    };
    const std::string shot[] = {"--screenshot", "a.png"};
    // Supplies --screenshot as well, because --at without it is refused with a different message
    // and the value would not be what is tested.
    auto at = [&](const char* v) { return std::vector<std::string>{shot[0], shot[1], "--at", v}; };
    // Several rows sit just past a limit: 4294967296 is 2^32, one more than a 32-bit unsigned seed
    // can hold, and 4294967295 is accepted below.
    const Case cases[] = {
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--data-dir", ""}, "--data-dir needs a directory"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {at("nan"), "--at needs"},
        {at("NaN"), "--at needs"},
        {at("inf"), "--at needs"},
        {at("-inf"), "--at needs"},
        {at("1e30"), "--at needs"},
        {at("3600.5"), "--at needs"},
        {at("0x10"), "--at needs"},
        {at(" 2"), "--at needs"},
        {at(""), "--at needs"},
        {{"--at", "2"}, "give --screenshot FILE too"},
        {{"--frames", " 5"}, "--frames needs"},
        {{"--frames", "+5"}, "--frames needs"},
        {{"--frames", "100000001"}, "--frames needs"},
        {{"--seed", "4294967296"}, "--seed needs"},
        {{"--seed", "99999999999999999999999"}, "--seed needs"},
        {{"--size", "800x"}, "--size needs"},
        {{"--size", "x600"}, "--size needs"},
        {{"--size", "800x600x2"}, "--size needs"},
        {{"--ads", "vast:"}, "--ads vast: needs an http, https or file URL"},
        {{"--ads", "vast:ftp://ads.example/tag"}, "--ads vast: needs"},
        {{"--ads", "bogus"}, "--ads needs house, house:SETTINGS, vast:URL or off"},
    };
    for (const Case& c : cases) {
        const std::string error = ParseCommandLine(c.args).error;
        // An empty error fails too, since no fragment is empty. The last argument labels the row
        // because many rows share the same option.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args.back() << " -> '" << error << "'";
    }
    // The upper limit is inclusive: 3600 passes here while 3600.5 is refused above.
    auto ok = ParseCommandLine(at("3600"));
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.options.screenshotAt, 3600.f);
    EXPECT_EQ(ParseCommandLine(at("1e-3")).error, "");
    EXPECT_EQ(ParseCommandLine({"--frames", "0", "--seed", "4294967295"}).error, "");
    // The URL must come through unchanged, with its own "=" and square brackets intact.
    EXPECT_EQ(ParseCommandLine({"--ads", "vast:https://ads.example/tag?c=[CACHEBUSTING]"}).options.ads,
              "vast:https://ads.example/tag?c=[CACHEBUSTING]");
}

TEST(CommandLineTest, TheBotsSkillAndItsReport) {
    struct Case {
        std::vector<std::string> args;
        std::string skill, error;  // error: a part of the message, empty when fine
    };
    // A skill is attached with "="; bare --autoplay means average and leaves the following
    // --report to be read as an option.
    const Case cases[] = {
        {{"--autoplay"}, "average", ""},
        {{"--autoplay=novice", "--report", "r.json"}, "novice", ""},
        {{"--autoplay=expert"}, "expert", ""},
        {{"--autoplay=idle"}, "idle", ""},
        {{"--autoplay="}, "", "--autoplay takes idle, novice, average or expert"},
        {{"--autoplay=godlike"}, "", "--autoplay takes"},
        {{"--report", "r.json"}, "", "give --autoplay too"},
        {{"--autoplay", "--report", ""}, "", "--report needs a file name"},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseCommandLine(c.args);
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "") << c.args[0];
            EXPECT_EQ(r.options.autoplay, c.skill) << c.args[0];
        } else {
            // The skill column is not compared for refused rows, so it stays empty there.
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << " -> '" << r.error << "'";
        }
    }
    EXPECT_EQ(ParseCommandLine({"--headless"}).options.autoplay, "") << "a person plays by default";
}
