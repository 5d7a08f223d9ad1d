#pragma once
// Every scene change of the screens: start the load with activation held back, put the loading
// overlay up and let it activate the scene when its bar is full.
#include <memory>
#include <string>

#include "platform/core/SceneManager.h"

class LoadingCanvas;

namespace SceneFlow {
inline constexpr const char* kMainMenu = "MainMenu";

// "Chapter " and the number.
std::string ChapterSceneName(int chapter);
// Starts the load and hands it to `overlay` (made active). Without an overlay the scene activates
// as soon as it is loaded, with the game running. Empty, with the engine's error line, for a scene
// that does not exist; the overlay then stays down.
std::shared_ptr<AsyncOperation> LoadBehind(LoadingCanvas* overlay, const std::string& scene);
}  // namespace SceneFlow
