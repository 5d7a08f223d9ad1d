// The house network's settings text, the build settings and the cards: good values are taken, bad
// ones are logged and leave the defaults.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "ads/AdBuildSettings.h"
#include "ads/HouseAdSettings.h"
#include "ads/HouseCreative.h"
#include "platform/core/Log.h"

namespace {

// Each key is judged on its own: "fill=abc,hang=rewarded" fails as a whole, yet its hang part
// still takes effect and fill stays 1.0.
TEST(HouseSettings, ParsesWhatItKnowsAndLogsTheRest) {
    Log::SetConsole(false);
    struct Case {
        const char* text;
        bool good;
        double fill;
        bool hangsRewarded;
    };
    for (const Case c : {Case{"", true, 1.0, false}, Case{"fill=0.25,hang=rewarded+native", true, 0.25, true},
                         Case{"fill=2", false, 1.0, false}, Case{"fill=abc,hang=rewarded", false, 1.0, true},
                         Case{"hang=everything", false, 1.0, false}, Case{"hang=all", true, 1.0, true},
                         Case{"noequals", false, 1.0, false}, Case{"paid=odd", false, 1.0, false}}) {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case keeps a warning from an earlier text from satisfying or
        // spoiling this one.
        LogCapture capture;
        HouseAdSettings s;
        EXPECT_EQ(s.Parse(c.text), c.good);
        EXPECT_EQ(s.fill, c.fill);
        EXPECT_EQ(s.Hangs("rewarded"), c.hangsRewarded);
        EXPECT_EQ(capture.Contains(LogLevel::Warning, "House ads: ignoring"), !c.good);
    }
    HouseAdSettings s;
    // Four keys in one text show that they don't disturb each other; showfail names one format and
    // leaves the others working.
    s.Parse("paid=malformed,consent=form-error,showfail=interstitial,latency=3");
    EXPECT_EQ(s.paid, HouseAdSettings::Paid::Malformed);
    EXPECT_EQ(s.consent, HouseAdSettings::ConsentFault::FormError);
    EXPECT_TRUE(s.ShowFails("interstitial"));
    EXPECT_FALSE(s.ShowFails("rewarded"));
    EXPECT_EQ(s.latency, 3);
}

TEST(AdFiles, BadFilesFallBackWithALogLine) {
    Log::SetConsole(false);
    const std::string path = testing::TempDir() + "/ads-bad.json";
    // One file feeds both loaders. A number for sdkKey and 99 for numberAdToLoad fall back to the
    // defaults, while the good nativeAdUnitId beside them is still taken.
    std::ofstream(path)
        << R"({"sdkKey": 5, "numberAdToLoad": 99, "colorBanner": "red", "nativeAdUnitId": "n1",
        "creatives": [{"id": "a"}, {"headline": "b"}, 7, {"id": "c", "headline": "C"}]})";
    LogCapture capture;
    const AdBuildSettings s = AdBuildSettings::Load(path);
    EXPECT_EQ(s.sdkKey, "house-sdk-key");
    EXPECT_EQ(s.numberAdToLoad, 5);
    EXPECT_EQ(s.nativeAdUnitId, "n1");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"numberAdToLoad\""));
    // Of the four entries, one lacks a headline, one lacks an id and one is a plain number, so
    // card "c" alone remains, with "PLAY" filled in for its absent call to action.
    const auto cards = LoadHouseCreatives(path);
    ASSERT_EQ(cards.size(), 1u) << "only the whole card is kept";
    EXPECT_EQ(cards[0].id, "c");
    EXPECT_EQ(cards[0].callToAction, "PLAY");
    // A file that can't be opened still yields one card, so callers get a non-empty list here too.
    EXPECT_EQ(LoadHouseCreatives(path + ".missing").size(), 1u) << "the built-in card stands in";
    EXPECT_EQ(AdBuildSettings::Load(path + ".missing").interstitialAdUnitId, "house-interstitial");
    std::remove(path.c_str());
}

}  // namespace
