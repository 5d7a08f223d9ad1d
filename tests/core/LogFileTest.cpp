// game.log: appended to across runs, but never much past its size limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "store/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(LogFile, RotatesAtTheSizeLimitKeepingOneOlderFile) {
    TempDir dir;
    const std::string path = dir / "game.log";
    Log::SetConsole(false);
    Log::SetFileLimit(2000);
    ASSERT_TRUE(Log::OpenFile(path));
    const std::string filler(60, 'x');
    for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + " " + filler);
    Log::CloseFile();

    const std::string current = ReadFile(path);
    const std::string older = ReadFile(path + ".1");
    EXPECT_LE(current.size(), 2000u + 100u);
    EXPECT_GE(older.size(), 2000u);
    EXPECT_LE(older.size(), 2000u + 100u);
    EXPECT_NE(current.find("line 199 "), std::string::npos);  // the newest lines are in game.log
    EXPECT_FALSE(fs::exists(path + ".2"));

    // A file already over the limit from an earlier run is moved aside when opened.
    dir.Write("game.log", std::string(5000, 'y') + "\n");
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("fresh start");
    Log::CloseFile();
    EXPECT_EQ(ReadFile(path + ".1").size(), 5001u);
    EXPECT_NE(ReadFile(path).find("fresh start"), std::string::npos);
    EXPECT_LT(ReadFile(path).size(), 100u);
}

}  // namespace
