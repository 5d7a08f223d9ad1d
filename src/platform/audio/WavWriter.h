#pragma once
// Writes a clip as a 16-bit mono PCM WAV file, for listening to the synthesized sounds outside
// the game. Returns false, with an error line in the log, when the file cannot be written.
#include <string>

#include "platform/audio/AudioClip.h"

bool WriteWav(const AudioClip& clip, const std::string& path);
