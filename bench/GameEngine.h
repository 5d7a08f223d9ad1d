#pragma once
// The engine systems of the app, headless: the null renderer at 1280x720 with the UI drawn over
// it, and the game's scenes registered.
#include <memory>

#include "content/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"

inline void AddGameSystems(Engine& engine) {
    engine.AddSystem<AudioSystem>();
    engine.AddSystem<InputSystem>().SetScreenSize({1280, 720});
    engine.AddSystem<EventSystem>();
    engine.AddSystem<TweenManager>();
    auto& ui = engine.AddSystem<UISystem>();
    auto& render = engine.AddSystem<RenderSystem>(std::make_unique<NullRenderer>(glm::ivec2(1280, 720)));
    ui.SetScreenSize({1280, 720});
    render.SetOverlay([&ui](RenderFrame& frame, glm::ivec2 size) { ui.AppendTo(frame, size); });
    RegisterGameScenes(engine);
}
