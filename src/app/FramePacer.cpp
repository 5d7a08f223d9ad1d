#include "app/FramePacer.h"

#include <SDL.h>

#include "platform/render/Application.h"
#include "platform/render/gl/RenderDevice.h"

double FramePacer::RefreshHz(RenderDevice& device) {
    // The window may move to another display or go fullscreen; a second's staleness is fine.
    if (++framesSinceQuery_ >= 60) {
        framesSinceQuery_ = 0;
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(device.window());
        refreshHz_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    }
    return refreshHz_;
}

void FramePacer::FrameDone(uint64_t frameStart, RenderDevice& device) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    average_ = average_ > 0 ? average_ * 0.9 + spent * 0.1 : spent;
    // A swap that waits for the display makes the frame last about one refresh interval.
    const double hz = RefreshHz(device);
    displayPaces_ = device.vsync() && hz > 0 && average_ >= 0.7 / hz;
    const int fps = Application::targetFrameRate();
    if (displayPaces_ || fps <= 0) return;

    const double target = 1.0 / fps;
    for (;;) {
        const double left = target - static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
        if (left <= 0) return;
        // Whole milliseconds go to the OS; the last one is waited out, as sleeps overshoot.
        SDL_Delay(left > 0.002 ? static_cast<Uint32>((left - 0.001) * 1000) : 0);
    }
}
