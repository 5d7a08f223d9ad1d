#pragma once
// What the game hands the engine at start-up, before any scene is built: its sounds under the
// names the scenes play them by, and the names of its object layers. Calling either again
// changes nothing.

// The game's layer names (GameLayers) with the engine's layer registry.
void RegisterGameLayers();
// Sounds and layers.
void RegisterGameContent();
