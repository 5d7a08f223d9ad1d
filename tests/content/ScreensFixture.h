#pragma once
// The game's own scenes and screens, headless, with the helpers their tests share: what was heard,
// which scene is up, keys pressed as a player presses them.
#include <string>

#include "ChapterFixture.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/StringConst.h"

class ScreensTest : public ChapterTest {
protected:
    NullAudioBackend& Audio() const { return dynamic_cast<NullAudioBackend&>(AudioBackend::Current()); }
    std::string ActiveScene() const { return engine->activeScene() ? engine->activeScene()->name() : ""; }
    // Runs until the named scene is the active one; false if it never comes within `seconds`.
    bool RunUntilScene(const std::string& name, float seconds) {
        return RunUntil(seconds, [&] { return ActiveScene() == name; });
    }
    void Key(::Key k) {
        Input::InjectKey(k, true);
        Frames(1);
        Input::InjectKey(k, false);
        Frames(1);
    }
    void Pad(GamepadButton b) {
        Input::InjectButton(b, true);
        Frames(1);
        Input::InjectButton(b, false);
        Frames(1);
    }
    // A tap in the middle of a control, as a finger does it.
    void Tap(const Component& c) {
        const Vector2 p = c.gameObject().GetComponent<RectTransform>()->GetScreenRect().center();
        Input::InjectTouch(1, p, TouchPhase::Began);
        Frames(1);
        Input::InjectTouch(1, p, TouchPhase::Ended);
        Frames(2);
    }
    bool Logged(const std::string& event) const { return analytics->Count(event) > 0; }
};
