/*
 * Checks how a data directory is picked from a command-line path, XDG_DATA_HOME and HOME, then
 * created and probed for writing. Tests that resolve a directory first point the variables they
 * rely on into a temporary directory, through a guard that restores the old environment at scope
 * end. The environment is shared by the whole process, so a guard must live as long as the calls
 * it affects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "store/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for the scope, restoring the old value after.
class ScopedEnv {
public:
    // Keeps only the pointer to the name, so the name must outlive the guard; the callers pass
    // literals.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied at once, since setenv may invalidate what getenv returned. A variable that was
        // unset leaves old_ empty and is unset again, not set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, ResolvesInOrderAndCreatesTheDirectory) {
    struct Case {
        const char* what;
        std::string commandLine;
        std::optional<std::string> xdg;
        std::string expected;  // relative to the temp dir
    };
    TempDir dir;
    const std::string home = dir / "home";
    const std::vector<Case> cases = {
        {"command line wins", dir / "cli/a/b", dir / "xdg", "cli/a/b"},
        {"XDG_DATA_HOME", "", dir / "xdg", "xdg/somegame"},
        {"XDG unset", "", std::nullopt, "home/.local/share/somegame"},
        {"XDG empty", "", "", "home/.local/share/somegame"},
        {"XDG relative is ignored", "", "relative/dir", "home/.local/share/somegame"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        const std::string got = DataDirectory::Resolve(c.commandLine, "somegame");
        EXPECT_EQ(fs::path(got), fs::path(dir / c.expected));
        EXPECT_TRUE(fs::is_directory(got));
        EXPECT_TRUE(DataDirectory::IsWritable(got));
    }
    // A relative value must be skipped, not created under the working directory.
    EXPECT_FALSE(fs::exists("relative/dir"));
}

TEST(DataDirectory, ANameThatIsNoDirectoryNameFallsBackAndSaysSo) {
    TempDir dir;
    ScopedEnv xdgEnv("XDG_DATA_HOME", dir / "xdg");
    for (const char* bad : {"", ".", "..", "a/b", "../up"}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        EXPECT_EQ(fs::path(DataDirectory::Resolve("", bad)), fs::path(dir / "xdg/app"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a directory name"));
    }
    // Joining "../up" to the XDG directory unchecked would have landed here, outside it.
    EXPECT_FALSE(fs::exists(dir / "up"));
}

TEST(DataDirectory, IsWritableOnlyForARealWritableDirectory) {
    TempDir dir;
    const std::string file = dir.Write("somefile", "x");
    EXPECT_TRUE(DataDirectory::IsWritable(dir.path()));
    EXPECT_FALSE(DataDirectory::IsWritable(file));
    // A path below a regular file can never be a directory.
    EXPECT_FALSE(DataDirectory::IsWritable(file + "/sub"));
    EXPECT_FALSE(DataDirectory::IsWritable(dir / "missing"));
    EXPECT_FALSE(DataDirectory::IsWritable(""));
    // The probe file is cleaned up.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
