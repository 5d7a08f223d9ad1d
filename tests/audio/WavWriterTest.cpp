/*
 * Writes a six-sample clip to a temporary WAV file, reads the bytes back and checks header fields
 * and samples at fixed offsets, then checks that an unwritable path returns false and logs an
 * error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/WavWriter.h"
#include "platform/core/Log.h"

namespace {
// Reads four bytes, lowest first. The top byte is widened to unsigned before the shift because a
// value of 128 or more would not fit a signed int.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::int16_t S16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}
}  // namespace

TEST(WavWriter, WritesMono16BitPcmAndClampsOutOfRangeSamples) {
    const AudioClip clip("t", {0.0f, 0.5f, -0.5f, 1.5f, -2.0f, std::nanf("")});
    const auto path = std::filesystem::temp_directory_path() / "prank_wav_writer_test.wav";
    ASSERT_TRUE(WriteWav(clip, path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    // A 44-byte header plus 6 samples of 2 bytes each.
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 56 - 8 = 48.
    EXPECT_EQ(U32(b, 4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(S16(b, 20), 1);  // PCM
    EXPECT_EQ(S16(b, 22), 1);  // mono
    EXPECT_EQ(U32(b, 24), 44100u);
    // Bytes per second: 44100 samples * 1 channel * 2 bytes.
    EXPECT_EQ(U32(b, 28), 88200u);
    EXPECT_EQ(S16(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(U32(b, 40), 12u);
    // Full scale is 32767 both ways, so 0.5 gives 16383.5, rounded to 16384, and -2.0 stops at
    // -32767. NaN becomes silence.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(S16(b, 44 + 2 * i), expected[i]) << i;
}

TEST(WavWriter, UnwritablePathFailsWithAnError) {
    LogCapture log;
    Log::SetConsole(false);
    EXPECT_FALSE(WriteWav(AudioClip("t", {0.1f}), "/nonexistent-dir/x.wav"));
    Log::SetConsole(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent-dir/x.wav"));
}
