#pragma once
// The game's sounds, registered with the engine's sound bank under the names the scenes and
// characters play them by. Nothing is synthesized here: a clip is built when a sound device
// first needs it.

#include <vector>

#include "platform/audio/AudioClip.h"

// Registers every sound; calling it again changes nothing.
void RegisterGameSounds();

// What a sound device builds while the game starts: every effect and the menu's music. The
// chapters' and the boss fight's tracks, over a minute each, are built when first played.
std::vector<AudioClipPtr> SoundsToBuildAtStart();
