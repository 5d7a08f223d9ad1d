#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "audio/AudioTestClips.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"

namespace {

// Built on the backend's worker threads; the tests look at which threads built what.
std::atomic<int> clicksBuilt{0};
std::vector<float> Click() {
    ++clicksBuilt;
    std::vector<float> s(2205);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(0.3f * static_cast<float>(i));
    return s;
}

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
    const VoiceId click = audio->PlayVoice(SecondsClip("click", 0.05f), 1.0f, false);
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

TEST_F(SdlAudioDummy, BuildsDeferredClipsOnItsWorkersAndPlaysThemWithoutWaiting) {
    auto audio = SdlAudioBackend::Open();
    ASSERT_NE(audio, nullptr);
    clicksBuilt = 0;
    std::vector<AudioClipPtr> clips;
    for (int i = 0; i < 6; ++i)
        clips.push_back(std::make_shared<const AudioClip>("click" + std::to_string(i), 2205, Click));
    audio->Prepare(std::span(clips).first(3));
    audio->WaitForClips();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(clips[i]->ready()) << i;
    EXPECT_TRUE(clips[3]->untouched());

    // A clip nobody has built yet starts at once; its voice sounds when the samples are there.
    const VoiceId late = audio->PlayVoice(clips[3], 1.0f, false);
    ASSERT_NE(late, kNoVoice);
    EXPECT_TRUE(audio->IsVoicePlaying(late));
    EXPECT_TRUE(WaitUntilStopped(*audio, late, 3.0));
    EXPECT_TRUE(clips[3]->ready());
    EXPECT_EQ(clicksBuilt, 4);
    EXPECT_TRUE(clips[4]->untouched()) << "only what is prepared or played gets built";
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
