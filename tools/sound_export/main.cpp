// sound_export DIR: writes every sound of the game as DIR/<name>.wav, to listen to them or look
// at them with other audio tools.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/sounds/GameSounds.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WavWriter.h"

// Registers the sounds, synthesizes them all in one call and writes one WAV per clip, returning 2
// for wrong usage and 1 when the folder or a file could not be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Tests `ec`, not the return value, which is also false when the folder already exists.
    if (ec) {
        std::fprintf(stderr, "sound_export: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    RegisterGameSounds();
    // Times synthesis alone, without registration or file writing.
    const auto start = std::chrono::steady_clock::now();
    const auto& clips = SoundBank::SynthesizeAll();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    int failed = 0;
    double seconds = 0.0;
    for (const auto& clip : clips) {
        seconds += clip->length();
        // A failed write is only counted, so the remaining clips are still exported.
        if (!WriteWav(*clip, (dir / (clip->name() + ".wav")).string())) ++failed;
    }
    std::printf("sound_export: %zu clips, %.1f s of sound, synthesized in %.0f ms\n", clips.size(), seconds,
                ms);
    // Returning the count itself could wrap: 256 failures would read as 0 where exit statuses keep
    // 8 bits.
    return failed == 0 ? 0 : 1;
}
