#include "app/GameApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "ads/LaunchAdOnStart.h"
#include "ads/ManagerAds.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#endif
#include "app/FramePacer.h"
#include "app/GameServices.h"
#include "app/QuitSignal.h"
#include "app/ReferenceScene.h"
#include "app/Watchdog.h"
#include "autoplay/AutoPlayer.h"
#include "content/Advertising.h"
#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/StateTimeLimit.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GLRenderer.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/render/gl/RenderDevice.h"
#include "platform/services/Haptics.h"
#include "platform/services/HapticsSystem.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/SdlGamepadRumble.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "screens/AppVersion.h"

namespace {

constexpr float kFrameTime = 1.f / 60.f;
// A stall (a debugger, a dragged window) plays on in slow motion instead of jumping ahead.
constexpr float kMaxFrameTime = 0.1f;
// Runs without a player give up when game time stands still (time scale 0: a popup nobody closes)
// for this long; a screenshot then shows what is there, so the cause can be seen.
constexpr double kGameTimeStall = 30.0;
// A frame that takes this long of wall time is a hang, even under a sanitizer and a software GL.
constexpr double kFrameHang = 60.0;

RenderDevice* keptDevice = nullptr;  // see the end of RunGame

// One line in the log: how long the game took from start-up to the end of its first frame.
class FirstFrameLog final : public EngineSystem {
public:
    explicit FirstFrameLog(std::chrono::steady_clock::time_point since) : since_(since) {}
    void EndFrame() override {
        if (done_) return;
        done_ = true;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since_).count();
        char text[64];
        std::snprintf(text, sizeof text, "prankgame: first frame done %.1f ms after start-up", ms);
        Log::Info(text);
    }

private:
    std::chrono::steady_clock::time_point since_;
    bool done_ = false;
};

std::unique_ptr<GLRenderer> MakeGL(RenderDevice& device) {
    auto gl = GLRenderer::Create(device);
    if (!gl) Log::Error("prankgame: the OpenGL renderer could not start on this driver");
    return gl;
}

// Window events the loop itself answers; every event also goes to input.
void HandleEvent(const SDL_Event& e, Engine& engine, RenderDevice& device) {
    switch (e.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetPaused(false);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) device.ToggleFullscreen();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    Application::SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (auto* ui = engine.GetSystem<UISystem>()) ui->SetScreenSize(device.DrawableSize());
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    engine.RequestQuit();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    if (auto* input = engine.GetSystem<InputSystem>()) input->HandleEvent(e);
}

// True, with a log line, once SIGTERM or SIGINT asked the game to quit.
bool QuitSignalled() {
    const int signal = QuitSignal::Received();
    if (!signal) return false;
    static bool said = false;
    if (!said) Log::Info(std::string("prankgame: ") + QuitSignal::Name(signal) + " received; quitting");
    said = true;
    return true;
}

[[maybe_unused]] int RunWindow(Engine& engine, RenderDevice& device, int frames) {  // a browser has its own loop
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    FramePacer pacer;
    uint64_t last = SDL_GetPerformanceCounter();
    for (int i = 0; (frames < 0 || i < frames) && !engine.quitRequested();) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e, engine, device);
        if (engine.quitRequested() || QuitSignalled()) break;
        if (Application::isPaused()) {
            // Minimised: no frames, no game time; wake for the event that brings it back.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const uint64_t start = SDL_GetPerformanceCounter();
        const float dt =
            std::clamp(static_cast<float>(static_cast<double>(start - last) / freq), 0.f, kMaxFrameTime);
        last = start;
        engine.Step(dt);
        device.Swap();
        ++i;
        pacer.FrameDone(start, device);
    }
    return 0;
}

int RunHeadless(Engine& engine, int frames) {
    Watchdog watchdog(kFrameHang, kGameTimeStall);
    int i = 0;
    for (; i < frames && !engine.quitRequested() && !QuitSignalled(); ++i) {
        engine.Step(kFrameTime);
        watchdog.Beat();
        if (watchdog.GameTimeStalled()) {
            Log::Error("prankgame: game time has stood still at " + std::to_string(Time::time()) + " s for " +
                       std::to_string(static_cast<int>(kGameTimeStall)) +
                       " s of frames; nothing can move it in a headless run, ending it");
            return 3;
        }
    }
    // Long runs (a soak) count what they played from this line.
    Log::Info("prankgame: headless run ended after " + std::to_string(i) + " frames, game time " +
              std::to_string(Time::time()) + " s");
    // A character stuck in one state was reported (StateTimeLimit): the run did not play right.
    if (StateTimeLimit::Reports() > 0) {
        Log::Error("prankgame: " + std::to_string(StateTimeLimit::Reports()) +
                   " soft-lock report(s) in this run, see above");
        return 4;
    }
    return 0;
}

// Fixed frames until game time reaches `at`. Every frame is collected as usual, but only the one
// that gets there is drawn (GL under a software driver is slow), then saved.
int RunScreenshot(Engine& engine, const GameOptions& o) {
    RenderSystem& render = *engine.GetSystem<RenderSystem>();
    const double at = o.screenshotAt;
    Watchdog watchdog(kFrameHang, kGameTimeStall);
    bool drewLast = false;
    bool stalled = false;
    for (bool first = true; first || Time::time() < at - 1e-6; first = false) {
        if (QuitSignalled()) {
            Log::Error("prankgame: quit before game time reached " + std::to_string(at) +
                       " s; no screenshot taken");
            return 1;
        }
        // The frame after which the watchdog gives up is drawn too.
        stalled = watchdog.GameTimeStalled();
        render.drawFrames = stalled || Time::time() + kFrameTime * Time::timeScale() >= at - 1e-6;
        engine.Step(kFrameTime);
        watchdog.Beat();
        drewLast = render.drawFrames;
        if (stalled || engine.quitRequested()) break;
    }
    render.drawFrames = true;
    if (!drewLast) render.Render();  // the scene quit before the shot: draw what is there now
    if (!render.renderer().SavePng(o.screenshot)) return 1;
    if (stalled) {
        Log::Error("prankgame: game time stood still at " + std::to_string(Time::time()) + " s for " +
                   std::to_string(static_cast<int>(kGameTimeStall)) + " s; " + o.screenshot +
                   " shows that moment instead of " + std::to_string(at) + " s");
        return 3;
    }
    Log::Info("prankgame: screenshot at game time " + std::to_string(Time::time()) + " s, " +
              std::to_string(o.width) + "x" + std::to_string(o.height));
    return 0;
}

}  // namespace

void RegisterScenes(Engine& engine) {
    // An empty scene to start in, unless the game registers a boot scene of its own below.
    engine.RegisterScene("Boot", [](Scene&) {});
    engine.RegisterScene("Reference", [](Scene& s) { BuildReferenceScene(s); });
    RegisterGameScenes(engine);
}

void InstallEngineSystems(Engine& engine, std::unique_ptr<Renderer> renderer, SDL_Window* window,
                          int screenWidth, int screenHeight) {
    // Work finished on other threads (a configuration fetch) is picked up first thing in a frame.
    engine.AddSystem<MainThreadQueueSystem>();
    engine.AddSystem<AudioSystem>();
    engine.AddSystem<HapticsSystem>();
    // Input first among the frame's readers: the UI routes touches input has just applied.
    auto& input = engine.AddSystem<InputSystem>();
    if (window) {
        input.SetWindow(window);
    } else {
        input.SetScreenSize({screenWidth, screenHeight});
    }
    engine.AddSystem<EventSystem>();
    engine.AddSystem<TweenManager>();
    auto& ui = engine.AddSystem<UISystem>();
    // Added last, so it goes first at shutdown, while the UI it draws still exists.
    auto& render = engine.AddSystem<RenderSystem>(std::move(renderer));
    ui.SetScreenSize(render.renderer().DrawableSize());
    render.SetOverlay([&ui](RenderFrame& frame, glm::ivec2 size) { ui.AppendTo(frame, size); });
}

int RunGame(const GameOptions& options) {
    const auto launched = std::chrono::steady_clock::now();
    QuitSignal::Install();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Random::InitState(options.seed.value_or(20261223u));
    const ServiceSetup services = StartServices(options.dataDir);
    StartAdServices(services, options.remoteConfig);
    AppVersion::Set(PRANK_VERSION);
    RegisterGameContent();
    Application::Reset();
    const bool screenshot = !options.screenshot.empty();
    const bool windowed = !options.headless && !screenshot;

    // Declared before the engine so the window outlives the renderer drawing into it.
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<Renderer> renderer;
    if (windowed || screenshot) {
        // A screenshot draws in a hidden window from the start, so every mesh and texture the
        // scene uploads while it builds lives in the renderer that takes the picture.
        RenderDeviceOptions d;
        d.title = kGameName;
        d.width = options.width;
        d.height = options.height;
        if (screenshot) {
            d.title = std::string(kGameName) + " screenshot";
            d.hidden = true;
            d.resizable = false;
            d.vsync = false;
        }
        device = RenderDevice::Create(d);
        if (device) renderer = MakeGL(*device);
        if (!renderer) {
            Log::Error(
                screenshot
                    ? "prankgame: --screenshot needs an OpenGL 3.3 context and none could be made"
                    : "prankgame: no window with OpenGL 3.3 could be opened; --headless runs without one");
            renderer.reset();
            device.reset();
            SDL_Quit();
            StopServices();
            return 1;
        }
    } else {
        renderer = std::make_unique<NullRenderer>(glm::ivec2(options.width, options.height));
    }

    int code = 0;
    {
        // On the heap: a browser's loop takes the engine with it when RunGame returns.
        auto ownedEngine = std::make_unique<Engine>();
        Engine& engine = *ownedEngine;
        InstallEngineSystems(engine, std::move(renderer), windowed ? device->window() : nullptr,
                             options.width, options.height);
        engine.AddSystem<FirstFrameLog>(launched);
        if (windowed) {
            // The device's workers build the effects and the menu's music while the game
            // starts, the longer tracks when first played; a sound played before its samples
            // exist starts as soon as they do.
            AudioSystem::InstallDeviceBackend().Prepare(SoundsToBuildAtStart());
            // Rumble goes to the pad input has open, so both talk to the same one.
            engine.GetSystem<InputSystem>()->OpenGamepad();
            SdlGamepadRumble::Install();
        }
        RegisterScenes(engine);
        SetDeveloperMode(options.dev);
        AutoPlayer* bot = nullptr;
        if (!options.autoplay.empty())
            bot = &engine.AddSystem<AutoPlayer>(
                AutoplaySkill::For(AutoplaySkill::Parse(options.autoplay).value_or(AutoplayLevel::Average)),
                options.seed.value_or(20261223u));
        // Tools and tests run headless or for a picture: ads only when asked for there.
        const std::string adsOption = !options.ads.empty() ? options.ads : (windowed ? "house" : "off");
        if (adsOption != "off") {
            AdvertisingSetup ads;
            if (adsOption.rfind("vast:", 0) == 0)
                ads.vastUrl = adsOption.substr(5);
            else
                ads.houseSettings = adsOption.size() > 6 ? adsOption.substr(6) : std::string();
            ads.screenWidth = options.width;
            ads.screenHeight = options.height;
            ads.seed = options.seed.value_or(7u);
            const Advertising built = BuildAdvertising(ads);
            built.ads->gameObject().AddComponent<LaunchAdOnStart>();
        }
        const std::string start = options.scene.empty() ? DefaultStartScene() : options.scene;
        if (!engine.LoadSceneNow(start)) {
            Log::Error("prankgame: no scene named '" + start + "'");
            code = 1;
        } else if (screenshot) {
            code = RunScreenshot(engine, options);
        } else if (windowed) {
#ifdef __EMSCRIPTEN__
            BrowserLoop::Start(std::move(ownedEngine), std::move(device), &HandleEvent, options.frames);
            return 0;
#else
            code = RunWindow(engine, *device, options.frames);
#endif
        } else {
            code = RunHeadless(engine, options.frames >= 0 ? options.frames : 600);
        }
        if (bot && !options.report.empty() && !bot->Report().Write(options.report) && code == 0) code = 1;
        engine.Quit();
        // Device backends go while SDL and the input system they talk to are still up.
        Haptics::Install(nullptr);
        AudioBackend::Install(nullptr);
    }
    if (screenshot && device) {
        // The hidden window stays until the process ends, on purpose: closing the last GL window
        // unloads the driver, which only costs time at exit and makes LeakSanitizer report the
        // driver's own globals as leaked. Its renderer went with the engine.
        keptDevice = device.release();
    } else {
        device.reset();
        SDL_Quit();
    }
    StopServices();
    return code;
}
