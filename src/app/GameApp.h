#pragma once
// The game's start-up and main loop: services, engine systems, scenes, then frames in a window,
// headless, or up to a screenshot.
#include <memory>

#include "app/CommandLine.h"

class Engine;
class Renderer;
struct SDL_Window;

// Sets up the services, registers the scenes and runs the loop; returns the exit code.
int RunGame(const GameOptions& options);

// Every scene the game can start in: the game's own and the component reference scene.
void RegisterScenes(Engine& engine);

// The engine systems in frame order: sound, haptics, input, UI events, tweens, UI, rendering.
// The render system draws with `renderer` (a null renderer when empty); `window` is the one input
// maps against, or null for a headless run of `screenSize` pixels.
void InstallEngineSystems(Engine& engine, std::unique_ptr<Renderer> renderer, SDL_Window* window,
                          int screenWidth, int screenHeight);
