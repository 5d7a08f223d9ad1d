/*
 * Setters behind the shared application state: a frame rate above 1000 is capped with a warning,
 * and focus and pause callbacks run only on a change.
 */
#include "platform/render/Application.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void Application::targetFrameRate(int fps) {
    if (fps > 1000) {
        Log::Warning("Application: targetFrameRate " + std::to_string(fps) +
                     " is beyond any display, using 1000");
        fps = 1000;
    }
    S().targetFrameRate = fps;
}

void Application::SetFocused(bool focused) {
    if (focused == S().focused) return;
    // Stored before the callbacks run, so one that reads isFocused() sees the new value.
    S().focused = focused;
    S().focusChanged.Invoke(focused);
}

void Application::SetPaused(bool paused) {
    if (paused == S().paused) return;
    S().paused = paused;
    S().pauseChanged.Invoke(paused);
}

void Application::Quit() {
    if (Engine::Exists()) Engine::Get().RequestQuit();
}

void Application::Reset() {
    State& s = S();
    s.targetFrameRate = 60;
    s.focused = true;
    s.paused = false;
    s.focusChanged.Clear();
    s.pauseChanged.Clear();
}
