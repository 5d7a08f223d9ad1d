#pragma once
// The game's loop in a browser page: the page calls one frame per display refresh, and a frame
// must return to it, so the loop cannot be a `for` in main(). The engine and the window move into
// the loop, which keeps them until the game quits, then shuts everything down as RunGame would.
#include <memory>

#include <SDL.h>

class Engine;
class RenderDevice;

class BrowserLoop {
public:
    using EventHandler = void (*)(const SDL_Event& e, Engine& engine, RenderDevice& device);

    // Returns at once; frames follow from the page. `frames` < 0: until the game quits.
    static void Start(std::unique_ptr<Engine> engine, std::unique_ptr<RenderDevice> device,
                      EventHandler handleEvent, int frames);
};
