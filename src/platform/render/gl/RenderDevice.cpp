/*
 * Opens an SDL window with a GL or GLES context and owns both until destruction. Create works in a
 * fixed order: video starts, the window opens with the context attributes already set, the context
 * is made and its kind and version are checked, and only then is the shader dialect chosen. The
 * other methods act on that one window, and vsync_ and fullscreen_ change later only when SDL
 * accepts the switch.
 */
#include "platform/render/gl/RenderDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/GLApi.h"
#include "platform/render/gl/ShaderDialect.h"

namespace {

// Tries SDL's normal choice of driver first. The offscreen retry happens only for hidden windows
// and only when SDL_VIDEODRIVER is unset or empty, so a driver somebody asked for by name is not
// silently replaced.
bool InitVideo(bool allowOffscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // Copied right away, because later SDL calls can overwrite the error text.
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

// The context's GL version as major * 10 + minor, and whether it is desktop GL.
int GlVersion(bool& desktop) {
#ifdef __EMSCRIPTEN__
    desktop = false;
    return 30;  // WebGL2 is GLES 3.0
#else
    // epoxy asks the current context, so this has to run after SDL_GL_CreateContext, which makes
    // the new context current.
    desktop = epoxy_is_desktop_gl();
    return epoxy_gl_version();
#endif
}

SDL_Window* OpenWindow(const RenderDeviceOptions& o, bool gles) {
    // GL attributes are global to SDL and outlast a window, so values from an earlier one are
    // cleared first. They must be set before SDL_CreateWindow, which picks the pixel format from
    // them.
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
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
    // Hidden wins over fullscreen, and Create sets fullscreen_ by the same rule; the two have to
    // agree or ToggleFullscreen would start from the wrong state.
    if (o.fullscreen && !o.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = o.width > 0 ? o.width : 1280;
    const int h = o.height > 0 ? o.height : 720;
    if (w != o.width || h != o.height) Log::Warning("RenderDevice: bad window size, using 1280x720");
    return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
}

}  // namespace

bool RenderDevice::WantsGles(const RenderDeviceOptions& options) {
#ifdef __EMSCRIPTEN__
    (void)options;
    return true;
#else
    const char* asked = std::getenv("RENDER_GL_API");
    if (asked && std::string(asked) == "es") return true;
    if (asked && *asked && std::string(asked) != "desktop")
        Log::Warning(std::string("RenderDevice: RENDER_GL_API='") + asked + "' is neither 'es' nor 'desktop'; ignored");
    return options.gles;
#endif
}

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderDeviceOptions& options) {
    if (!InitVideo(options.hidden)) return nullptr;
    const bool gles = WantsGles(options);
    const char* const wanted = gles ? "GLES 3.0" : "OpenGL 3.3 core";
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->window_ = OpenWindow(options, gles);
    if (!device->window_) {
        Log::Error(std::string("RenderDevice: cannot open a GL window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    device->context_ = SDL_GL_CreateContext(device->window_);
    if (!device->context_) {
        Log::Error(std::string("RenderDevice: no ") + wanted + " context: " + SDL_GetError());
        return nullptr;  // the destructor closes the window and video
    }
    bool desktop = false;
    const int glVersion = GlVersion(desktop);
    // Getting a context does not prove it is the kind asked for. The first test catches GLES in
    // place of desktop GL or the reverse, the second an old version: a desktop 3.2 context gives
    // 32, which is below 33, and is refused.
    if (desktop == gles || glVersion < (gles ? 30 : 33)) {
        Log::Error(std::string("RenderDevice: the driver offers ") + (desktop ? "OpenGL " : "GLES ") +
                   std::to_string(glVersion) + ", " + wanted + " is needed");
        return nullptr;
    }
    // Has to happen before any shader is built, because ShaderDialect::Header() picks its #version
    // line from this choice.
    ShaderDialect::Select(gles ? ShaderDialect::Kind::Es300 : ShaderDialect::Kind::Desktop330);
    device->fullscreen_ = options.fullscreen && !options.hidden;
    device->vsync_ = false;
    // Vsync is a wish, not a requirement: a refusal is logged if it was asked for, and the device
    // is still returned.
    if (!device->SetVsync(options.vsync) && options.vsync) Log::Info("RenderDevice: vsync unavailable");
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info(std::string("RenderDevice: ") + (renderer ? renderer : "?") + ", GL " +
              (version ? version : "?") + " on " + SDL_GetCurrentVideoDriver());
    return device;
}

RenderDevice::~RenderDevice() {
    // The context goes before the window it was made for. Both checks are needed because Create
    // also drops half-built devices.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Size in pixels, which differs from the window size on high-DPI screens: a 1280x720 window at
// scale 2 gives 2560x1440.
glm::ivec2 RenderDevice::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool RenderDevice::SetVsync(bool on) {
    // The swap interval belongs to the current context, so this device's context must be current
    // here.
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
    // Reached only after SDL made the switch, so after a failure the next toggle tries the same
    // change again.
    fullscreen_ = on;
}

void RenderDevice::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void RenderDevice::Swap() {
    SDL_GL_SwapWindow(window_);
}
