#pragma once
// The window and its OpenGL 3.3 core context, or a GLES 3.0 one (a phone's; WebGL2 in a browser,
// where the window is the page's canvas). Works on a desktop, under Xvfb, and with
// SDL_VIDEODRIVER=offscreen (no X server at all) for headless screenshots. RENDER_GL_API=es in the
// environment asks for GLES 3.0 on the desktop too, so that path can be tried anywhere.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

struct RenderDeviceOptions {
    std::string title;  // the window's caption
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool hidden = false;  // no visible window: screenshots, tests
    bool fullscreen = false;
    bool vsync = true;
    bool gles = false;  // a GLES 3.0 context instead of GL 3.3 core (always so in a browser)
};

class RenderDevice {
public:
    // Null (and log lines saying why) when no window or GL 3.3 context can be made. A hidden
    // device falls back to the offscreen video driver when the default one is unavailable.
    static std::unique_ptr<RenderDevice> Create(const RenderDeviceOptions& options = {});
    // Whether Create makes a GLES context for these options (and the environment).
    static bool WantsGles(const RenderDeviceOptions& options);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Window* window() const { return window_; }
    glm::ivec2 DrawableSize() const;

    bool SetVsync(bool on);  // false when the driver refuses; the old setting stays
    bool vsync() const { return vsync_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }

    void MakeCurrent();
    void Swap();

private:
    RenderDevice() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
    bool fullscreen_ = false;
};
