// Every engine module keeps its process-wide state in the one holder, so the one reset reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Application.h"
#include "platform/render/Screen.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Canvas.h"

// Moves engine state off its starting values, from physics and layers to screen sizes, a held key
// and the installed services, then calls ProcessState::Reset once and checks that the changes are
// gone. The first half matters as much as the second: a value never changed would pass even if the
// reset missed it. New process-wide state needs a line in both halves.
TEST(ProcessStateTest, EveryModulePutsItsStateBack) {
    Physics::gravity({0, -1, 0});
    Physics::queriesHitTriggers(false);
    Physics::IgnoreLayerCollision(8, 9);
    const int projectile = LayerMask::RegisterLayer("Projectile");
    ASSERT_GE(projectile, 0);
    Application::SetFocused(false);
    Application::targetFrameRate(30);
    Screen::SetSize({640, 480});
    Canvas::SetScreenSize({800, 600});
    {
        // The engine lives for this block only, so the reset runs with no engine left; the
        // assertion inside proves the key was down beforehand.
        Engine engine;  // input takes its events once a frame
        Input::InjectKey(Key::Space, true);
        engine.Step(1.0f / 60.0f);
        Input::Update();
        ASSERT_TRUE(Input::GetKey(Key::Space));
    }
    KeyValueStore::Install(std::make_unique<MemoryStore>());
    KeyValueStore::Current().SetInt("coins", 5);
    // The id outlives the backend that gave it out and is put to whichever backend is current
    // after the reset.
    const VoiceId voice = AudioBackend::Emplace<NullAudioBackend>().PlayVoice(
        std::make_shared<const AudioClip>("bell", std::vector<float>(4410, 0.1f)), 1.0f, true);
    Haptics::Emplace<RecordingHaptics>();
    auto recorder = std::make_unique<RecordingAnalytics>();
    // Ownership moves to Analytics on Install. After the reset this pointer serves only as an
    // address to compare and must not be dereferenced.
    Analytics* analytics = recorder.get();
    Analytics::Install(std::move(recorder));

    ProcessState::Reset();
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(LayerMask::NameToLayer("Projectile"), -1);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Screen::size(), Screen::kStartSize);
    EXPECT_EQ(Canvas::screenSize(), Canvas::kStartScreenSize);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(KeyValueStore::Current().HasKey("coins"));
    EXPECT_FALSE(AudioBackend::Current().IsVoicePlaying(voice));
    EXPECT_EQ(dynamic_cast<RecordingHaptics*>(&Haptics::Current()), nullptr);
    EXPECT_NE(&Analytics::Current(), analytics);
}
