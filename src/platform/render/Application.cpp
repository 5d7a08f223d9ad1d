#include "platform/render/Application.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

void Application::targetFrameRate(int fps) {
    if (fps > 1000) {
        Log::Warning("Application: targetFrameRate " + std::to_string(fps) +
                     " is beyond any display, using 1000");
        fps = 1000;
    }
    targetFrameRate_ = fps;
}

void Application::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    focusChanged_.Invoke(focused);
}

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    pauseChanged_.Invoke(paused);
}

void Application::Quit() {
    if (Engine::Exists()) Engine::Get().RequestQuit();
}

// Put back between test cases with the rest of the process (platform/core/ProcessState.h).
[[maybe_unused]] static const bool kResetHooked = ProcessState::OnReset(&Application::Reset);

void Application::Reset() {
    targetFrameRate_ = 60;
    focused_ = true;
    paused_ = false;
    focusChanged_.Clear();
    pauseChanged_.Clear();
}
