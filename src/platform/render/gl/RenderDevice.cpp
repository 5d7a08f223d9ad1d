#include "platform/render/gl/RenderDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace {

bool InitVideo(bool allowOffscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    const std::string error = SDL_GetError();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!allowOffscreen || (asked && *asked)) {
        Log::Error("RenderDevice: no video: " + error);
        return false;
    }
    // No display (a CI box, a test run): a hidden window can live on the offscreen driver.
    Log::Info("RenderDevice: no display (" + error + "), trying the offscreen video driver");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    Log::Error(std::string("RenderDevice: no video: ") + SDL_GetError());
    return false;
}

SDL_Window* OpenWindow(const RenderDeviceOptions& o) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own framebuffers; the window only receives the final image.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen && !o.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = o.width > 0 ? o.width : 1280;
    const int h = o.height > 0 ? o.height : 720;
    if (w != o.width || h != o.height) Log::Warning("RenderDevice: bad window size, using 1280x720");
    return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options) {
    if (!InitVideo(options.hidden)) return nullptr;
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->window_ = OpenWindow(options);
    if (!device->window_) {
        Log::Error(std::string("RenderDevice: cannot open a GL window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    device->context_ = SDL_GL_CreateContext(device->window_);
    if (!device->context_) {
        Log::Error(std::string("RenderDevice: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;  // the destructor closes the window and video
    }
    if (epoxy_gl_version() < 33) {
        Log::Error("RenderDevice: the driver offers OpenGL " + std::to_string(epoxy_gl_version()) +
                   ", 3.3 is needed");
        return nullptr;
    }
    device->fullscreen_ = options.fullscreen && !options.hidden;
    device->vsync_ = false;
    if (!device->SetVsync(options.vsync) && options.vsync) Log::Info("RenderDevice: vsync unavailable");
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info(std::string("RenderDevice: ") + (renderer ? renderer : "?") + ", GL " +
              (version ? version : "?") + " on " + SDL_GetCurrentVideoDriver());
    return device;
}

RenderDevice::~RenderDevice() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 RenderDevice::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool RenderDevice::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
    vsync_ = on;
    return true;
}

void RenderDevice::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("RenderDevice: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

void RenderDevice::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void RenderDevice::Swap() {
    SDL_GL_SwapWindow(window_);
}
