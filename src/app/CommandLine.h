#pragma once
#include <optional>
#include <string>
#include <vector>

// The latest game time a screenshot may ask for: every frame up to it is run.
inline constexpr float kMaxScreenshotAt = 3600;

struct GameOptions {
    bool headless = false;
    int frames = -1;  // run this many frames, then quit; -1 runs until the window closes
    std::string scene;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string screenshot;
    float screenshotAt = 0;
    bool dev = false;
    bool help = false;
    int width = 1280;
    int height = 720;
    // The ad backend: "house" with optional settings ("house:fill=0.5,latency=2"), or "off".
    // Empty: house ads in a window, none headless or for a screenshot.
    std::string ads;
    std::string remoteConfig;  // URL of the remote configuration (http, https or file)
    // The bot's skill ("novice", "average", "expert"); empty: a person plays.
    std::string autoplay;
    std::string report;  // where the bot's JSON report goes at exit
};

struct ParseResult {
    GameOptions options;
    std::string error;  // empty when the command line was fine
};

// Every value is checked (missing, empty, not a number, not finite, out of range); the first
// problem found is the error.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
