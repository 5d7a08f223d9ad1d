#pragma once
// "MainMenu": the four chapters with their pictures, the coin balance and the settings.
class Scene;

namespace MainMenuScene {
inline constexpr const char* kName = "MainMenu";
void Build(Scene& scene);
}  // namespace MainMenuScene
