#pragma once
// "Loading", the scene the game starts in: the game's name, its version and the boot bar, while
// the main menu loads behind it.
class Scene;

namespace BootScene {
inline constexpr const char* kName = "Loading";
inline constexpr const char* kTitle = "PRANK CLASS";
void Build(Scene& scene);
}  // namespace BootScene
