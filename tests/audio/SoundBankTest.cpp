/*
 * Exercises a sound bank that maps names to a length, a recipe function and a loop flag, and
 * builds samples only when asked. Each test registers recipes, looks clips up with Get, then has
 * them built with Synthesize or SynthesizeAll, or separately with Render. The bank and the
 * beepsBuilt counter are static state shared by the tests, so the fixture empties the bank around
 * each one. Warnings and errors are observed through a LogCapture that must exist before the call
 * that logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace {

// Recipes are plain functions, so what they report goes through globals.
std::atomic<int> beepsBuilt{0};
// Returns 4410 samples, 0.1 s at 44100 a second, matching the length it is usually registered
// with. The square wave repeats every 50 samples and starts at 0.5, the value the first-sample
// check relies on.
std::vector<float> Beep() {
    ++beepsBuilt;
    std::vector<float> s(4410);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i % 50 < 25) ? 0.5f : -0.5f;
    return s;
}
std::vector<float> Hum() {
    return std::vector<float>(44100, 0.2f);
}
// Makes more than it is registered for.
std::vector<float> LongWinded() {
    // 8820 samples are 0.2 s, twice the 0.1 s given at registration.
    return std::vector<float>(8820, 0.3f);
}

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundBank::Clear();
        beepsBuilt = 0;
        Log::SetConsole(false);
    }
    void TearDown() override { SoundBank::Clear(); }
};

}  // namespace

TEST_F(SoundBankTest, RegisteredSoundsAreDeferredClipsOfTheirLength) {
    SoundBank::Register("beep", 0.1f, Beep);
    SoundBank::Register("hum", 1.0f, Hum, true);
    EXPECT_EQ(SoundBank::Names(), (std::vector<std::string_view>{"beep", "hum"}));
    EXPECT_TRUE(SoundBank::Has("beep"));
    EXPECT_TRUE(SoundBank::IsLoop("hum"));
    EXPECT_FALSE(SoundBank::IsLoop("beep"));

    // Names and lengths are known without building anything.
    const AudioClipPtr beep = SoundBank::Get("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep, SoundBank::Clips()[0]);
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_EQ(beep->frames(), 4410u);
    EXPECT_TRUE(beep->untouched());
    EXPECT_EQ(beep->readySamples(), nullptr);
    EXPECT_EQ(beepsBuilt, 0);

    // Built once, on demand, and shared from then on.
    EXPECT_EQ(SoundBank::Synthesize("beep"), beep);
    EXPECT_TRUE(beep->ready());
    EXPECT_FLOAT_EQ(beep->samples()[0], 0.5f);
    SoundBank::Synthesize("beep");
    EXPECT_EQ(beepsBuilt, 1);

    // Everything at once, in registration order.
    const auto& all = SoundBank::SynthesizeAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[1]->ready());
    EXPECT_EQ(all[1]->frames(), 44100u);
    EXPECT_EQ(beepsBuilt, 1);

    // A fresh render is a copy of its own, built again.
    const auto fresh = SoundBank::Render("beep");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh.get(), beep.get());
    EXPECT_EQ(beepsBuilt, 2);
    // With both end iterators given, std::equal compares lengths as well as samples, so a shorter
    // or longer render fails too.
    EXPECT_TRUE(std::equal(fresh->samples().begin(), fresh->samples().end(), beep->samples().begin(),
                           beep->samples().end()));
}

TEST_F(SoundBankTest, AClipKeepsItsRegisteredLengthWhateverTheRecipeMakes) {
    SoundBank::Register("long", 0.1f, LongWinded);
    LogCapture log;
    const auto clip = SoundBank::Synthesize("long");
    // The registered 0.1 s wins: 0.1 * 44100 = 4410 frames, half of what the recipe returned.
    EXPECT_EQ(clip->frames(), 4410u);
    EXPECT_EQ(clip->samples().size(), 4410u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'long'"));
    // Render shows what the recipe really makes, so a test can hold it to its length.
    EXPECT_EQ(SoundBank::Render("long")->frames(), 8820u);
}

TEST_F(SoundBankTest, RegisteringAgainKeepsOrReplacesTheSound) {
    SoundBank::Register("beep", 0.1f, Beep);
    const AudioClipPtr first = SoundBank::Get("beep");
    LogCapture log;
    SoundBank::Register("beep", 0.1f, Beep);  // the game's start-up ran twice
    // Name, length and recipe all match, so the clip object survives and nothing is logged.
    EXPECT_EQ(SoundBank::Get("beep"), first);
    EXPECT_TRUE(log.lines().empty());

    SoundBank::Register("beep", 1.0f, Hum);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"beep\" registered again"));
    ASSERT_EQ(SoundBank::Clips().size(), 1u);
    EXPECT_NE(SoundBank::Get("beep"), first);
    EXPECT_EQ(SoundBank::Get("beep")->frames(), 44100u);
    EXPECT_EQ(first->frames(), 4410u) << "a clip already handed out stays as it was";
}

TEST_F(SoundBankTest, UnknownNamesAndBadRegistrationsGiveNothingAndSaySo) {
    SoundBank::Register("MouseClick", 0.05f, Beep);
    LogCapture log;
    EXPECT_EQ(SoundBank::Get("teacher_sneeze"), nullptr);
    EXPECT_EQ(SoundBank::Synthesize(""), nullptr);
    EXPECT_EQ(SoundBank::Render("mouseclick"), nullptr);  // names are case-sensitive
    EXPECT_FALSE(SoundBank::Has("mouseclick"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "teacher_sneeze"));

    SoundBank::Register("nothing", 0.0f, Beep);
    // NaN compares false with everything, so a length test has to reject it as well as zero.
    SoundBank::Register("nan", std::nanf(""), Beep);
    SoundBank::Register("no_recipe", 1.0f, nullptr);
    SoundBank::Register("", 1.0f, Beep);
    // The one clip left is MouseClick; all four registrations above were refused.
    EXPECT_EQ(SoundBank::Clips().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"no_recipe\""));
    EXPECT_EQ(beepsBuilt, 0);
}
