#pragma once
// The game's sounds, registered with the engine's sound bank under the names the scenes and
// characters play them by. Nothing is synthesized here: a clip is built when a sound device
// first needs it.

// Registers every sound; calling it again changes nothing.
void RegisterGameSounds();
