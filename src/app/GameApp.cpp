#include "app/GameApp.h"

#include "app/GameServices.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace {
constexpr float kFrameTime = 1.f / 60.f;

void RegisterScenes(Engine& engine) {
    // Until the game's own scenes exist: an empty start scene.
    engine.RegisterScene("Boot", [](Scene&) {});
}
}  // namespace

int RunGame(const GameOptions& options) {
    Random::InitState(options.seed.value_or(20261223u));
    StartServices(options.dataDir);
    Engine engine;
    RegisterScenes(engine);
    const std::string start = options.scene.empty() ? "Boot" : options.scene;
    if (!engine.LoadSceneNow(start)) {
        Log::Error("prankgame: no scene named '" + start + "'");
        StopServices();
        return 1;
    }
    const int frames = options.frames >= 0 ? options.frames : (options.headless ? 600 : -1);
    for (int i = 0; (frames < 0 || i < frames) && !engine.quitRequested(); ++i) engine.Step(kFrameTime);
    engine.Quit();
    StopServices();
    return 0;
}
