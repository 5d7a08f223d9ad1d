#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/AudioTestClips.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace {

// The tests never touch real speakers.
struct SdlAudioDummy : ::testing::Test {
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Polls until the voice stops (or the time runs out), the way the game loop would.
bool WaitUntilStopped(SdlAudioBackend& audio, VoiceId id, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        audio.Update(0.01f);
        if (!audio.IsVoicePlaying(id)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST_F(SdlAudioDummy, OpensPlaysAndStops) {
    auto audio = SdlAudioBackend::Open();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->driver(), "dummy");

    // A one-shot is mixed by the device's own thread and ends by itself.
    const VoiceId click = audio->PlayVoice(SoundBank::Synthesize("MouseClick"), 1.0f, false);
    ASSERT_NE(click, kNoVoice);
    EXPECT_TRUE(WaitUntilStopped(*audio, click, 3.0));

    // A loop keeps going until it is stopped.
    const VoiceId music = audio->PlayVoice(SecondsClip("short_loop", 0.05f), 0.7f, true);
    ASSERT_NE(music, kNoVoice);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    audio->Update(0.2f);
    EXPECT_TRUE(audio->IsVoicePlaying(music));
    audio->SetVoiceVolume(music, 0.2f);
    audio->StopVoice(music);
    EXPECT_FALSE(audio->IsVoicePlaying(music));

    EXPECT_EQ(audio->PlayVoice(nullptr, 1.0f, false), kNoVoice);
    audio->PlayVoice(SecondsClip("a", 1.0f), 1.0f, true);
    audio->StopAllVoices();
}

TEST_F(SdlAudioDummy, ServesAsTheCurrentBackend) {
    auto opened = SdlAudioBackend::Open();
    ASSERT_NE(opened, nullptr);
    SdlAudioBackend* raw = opened.get();
    AudioBackend::Install(std::move(opened));
    EXPECT_EQ(&AudioBackend::Current(), raw);
    const VoiceId v = AudioBackend::Current().PlayVoice(SecondsClip("bgm", 1.0f), 1.0f, true);
    EXPECT_TRUE(AudioBackend::Current().IsVoicePlaying(v));
    // Replacing it closes the device with a voice still playing.
    AudioBackend::Install(nullptr);
    EXPECT_FALSE(AudioBackend::Current().IsVoicePlaying(v));
}

TEST(SdlAudioBackend, NoDeviceFailsWithALogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    Log::SetConsole(false);
    auto audio = SdlAudioBackend::Open();
    Log::SetConsole(true);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(audio, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio:"));
}
