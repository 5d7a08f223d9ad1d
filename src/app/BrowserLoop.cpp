#include "app/BrowserLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/GameServices.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/RenderDevice.h"
#include "platform/services/Haptics.h"
#include "platform/store/KeyValueStore.h"

namespace {

// A stall (a hidden tab, a debugger) plays on in slow motion instead of jumping ahead.
constexpr float kMaxFrameTime = 0.1f;

struct LoopState {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderDevice> device;
    BrowserLoop::EventHandler handleEvent = nullptr;
    int framesLeft = -1;
    uint64_t last = 0;
    bool drewOne = false;
};

// Lives in a static: starting the page's loop leaves main(), and nothing on its stack survives.
LoopState* g_loop = nullptr;

void Finish(LoopState& s) {
    emscripten_cancel_main_loop();
    s.engine->Quit();
    Haptics::Install(nullptr);
    AudioBackend::Install(nullptr);
    s.engine.reset();
    s.device.reset();
    SDL_Quit();
    StopServices();
    EM_ASM({
        if (Module['onGameEnded']) Module['onGameEnded'](0);
    });
}

void Frame(void* arg) {
    LoopState& s = *static_cast<LoopState*>(arg);
    SDL_Event e;
    while (SDL_PollEvent(&e)) s.handleEvent(e, *s.engine, *s.device);
    if (s.engine->quitRequested() || s.framesLeft == 0) {
        Finish(s);
        delete g_loop;
        g_loop = nullptr;
        return;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const float dt = std::clamp(static_cast<float>(static_cast<double>(now - s.last) / freq), 0.f, kMaxFrameTime);
    s.last = now;
    if (Application::isPaused()) return;
    s.engine->Step(dt);
    s.device->Swap();
    if (s.framesLeft > 0) --s.framesLeft;
    if (!s.drewOne) {
        s.drewOne = true;
        EM_ASM({
            if (Module['onFirstFrame']) Module['onFirstFrame']();
        });
    }
}

}  // namespace

void BrowserLoop::Start(std::unique_ptr<Engine> engine, std::unique_ptr<RenderDevice> device,
                        EventHandler handleEvent, int frames) {
    g_loop = new LoopState{std::move(engine), std::move(device), handleEvent, frames,
                           SDL_GetPerformanceCounter(), false};
    // 0: at the display's rate (requestAnimationFrame); false: return now instead of unwinding.
    emscripten_set_main_loop_arg(Frame, g_loop, 0, false);
    EM_ASM({ Module['loopStarted'] = true; });
}

// What the page may ask the running game (its tests do): a saved whole number, the last frame as
// the renderer drew it (RGBA rows top first; width and height through the pointers), and the
// name of the scene on screen.
extern "C" {

EMSCRIPTEN_KEEPALIVE int prank_saved_int(const char* key, int fallback) {
    return key ? KeyValueStore::Current().GetInt(key, fallback) : fallback;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* prank_read_frame(int* width, int* height) {
    static std::vector<uint8_t> pixels;
    *width = *height = 0;
    if (!g_loop || !g_loop->engine) return nullptr;
    auto* render = g_loop->engine->GetSystem<RenderSystem>();
    if (!render || !render->renderer().ReadPixels(pixels, *width, *height)) return nullptr;
    return pixels.data();
}

EMSCRIPTEN_KEEPALIVE const char* prank_scene_name() {
    const Scene* scene = g_loop && g_loop->engine ? g_loop->engine->activeScene() : nullptr;
    return scene ? scene->name().c_str() : "";
}

}  // extern "C"
