#pragma once
// The game's scenes, registered with the engine by name.
class Engine;

void RegisterGameScenes(Engine& engine);
// Where the game starts when no scene is asked for.
const char* DefaultStartScene();
// --dev: developer keys in the chapters (see DeveloperKeys).
void SetDeveloperMode(bool on);
bool DeveloperMode();
