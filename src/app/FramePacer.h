#pragma once
// Holds a windowed game to Application::targetFrameRate when the display does not: with vsync
// off, or "on" on a driver whose swaps never wait (no display behind it, such as the offscreen
// driver, or a driver that ignores the swap interval).
#include <cstdint>

class RenderDevice;

class FramePacer {
public:
    // `frameStart` is the performance-counter reading taken when the frame began; call after the
    // swap. Sleeps off whatever is left of the frame's share of a second.
    void FrameDone(uint64_t frameStart, RenderDevice& device);

    // Whether the last frames' swaps waited for the display (then no pacing is needed).
    bool displayPaces() const { return displayPaces_; }

private:
    double RefreshHz(RenderDevice& device);
    double average_ = 0;  // frame time up to the swap, seconds, smoothed
    double refreshHz_ = 0;
    int framesSinceQuery_ = 1 << 30;
    bool displayPaces_ = false;
};
