// The file-backed store: persistence, recovery from bad files, and durability.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <limits>
#include <regex>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "store/TempDir.h"
#include "store/Unprivileged.h"

namespace fs = std::filesystem;

namespace {

using Value = std::variant<int, float, std::string>;

// Stores a value through the setter for its type. A variant holds one alternative at a time, so
// just one of the three branches runs.
void Set(KeyValueStore& s, const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) s.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) s.SetFloat(key, *f);
    if (auto* str = std::get_if<std::string>(&v)) s.SetString(key, *str);
}

// Reads the key back as the type it was written with; other types must give their defaults.
void ExpectHolds(const KeyValueStore& s, const std::string& key, const Value& v) {
    SCOPED_TRACE("key '" + key + "'");
    // A fatal failure leaves only this helper; the caller goes on to its next key.
    ASSERT_TRUE(s.HasKey(key));
    if (auto* i = std::get_if<int>(&v)) {
        // -99 and "def" are not among the values tested, so getting one back means the store fell
        // through to the default.
        EXPECT_EQ(s.GetInt(key, -99), *i);
        EXPECT_EQ(s.GetString(key, "def"), "def");
    }
    if (auto* f = std::get_if<float>(&v)) {
        EXPECT_EQ(s.GetFloat(key, -99), *f);
        EXPECT_EQ(s.GetInt(key, -99), -99);
    }
    if (auto* str = std::get_if<std::string>(&v)) {
        EXPECT_EQ(s.GetString(key, "def"), *str);
        EXPECT_EQ(s.GetFloat(key, -99), -99);
    }
}

// Lists the databases that were moved aside. The whole name has to match, as in
// prefs.sqlite.corrupt-20200102-030405, so a journal moved along with its "-wal" or "-shm" suffix
// is not counted as another copy.
std::vector<std::string> CorruptCopies(const TempDir& dir) {
    static const std::regex dated(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6})");
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (std::regex_match(e.path().filename().string(), dated)) found.push_back(e.path().string());
    return found;
}

TEST(SqliteStore, EveryTypeRoundTripsAcrossReopen) {
    // Values at the edges of each type, and keys that would break SQL built by pasting text
    // together. The "nul" string is given its length of 3, because built from the literal alone it
    // would stop at "a".
    const std::vector<std::pair<std::string, Value>> cases = {
        {"zero", 0},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"tenth", 0.1f},
        {"tiny", -3.5e-20f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"empty", std::string()},
        {"unicode", std::string("C\xC3\xB4 gi\xC3\xA1o \xF0\x9F\x8D\x8E")},
        {"nul", std::string("a\0b", 3)},
        {"long", std::string(20000, 'z')},
        {"", 11},
        {"it's \"quoted\"", 12},
        {"x', 0, 0); DROP TABLE prefs; --", std::string("kept")},
    };
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    {
        auto store = SqliteStore::Open(path);
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        // The store is closed at the end of this scope, so the checks below read what reached the
        // file and not what this object held in memory.
        for (const auto& [k, v] : cases) Set(*store, k, v);
        store->SetInt("retyped", 1);
        store->SetString("retyped", "now text");
    }
    // Starts after the first store has closed, so it records only what reopening and reading log.
    LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    for (const auto& [k, v] : cases) ExpectHolds(*store, k, v);
    ExpectHolds(*store, "retyped", std::string("now text"));
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_TRUE(CorruptCopies(dir).empty());

    store->DeleteAll();
    // Closed before the next open. Assigning directly would open the second store while the first
    // still held the file.
    store.reset();
    store = SqliteStore::Open(path);
    EXPECT_FALSE(store->HasKey("max"));
}

// Each fixture puts something that is not our settings database at prefs.sqlite.
struct BadFile {
    const char* name;
    // Runs before the store under test is opened, and must leave something at prefs.sqlite in the
    // given directory.
    std::function<void(const TempDir&)> make;
};

// A valid SQLite file without the prefs table, so the store has to look at the schema as well as
// the file format to reject it.
void WriteForeignDatabase(const TempDir& dir) {
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(x INTEGER); INSERT INTO scores VALUES(1);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

void WriteDamagedStore(const TempDir& dir) {
    {
        auto store = SqliteStore::Open(dir / "prefs.sqlite");
        // 400 values of 40 bytes are 16000 bytes before keys and overhead, enough to push the file
        // past the 8192 bytes that the damage below needs.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    // Smash the second page (the table's first leaf or interior page).
    std::string bytes = ReadFile(dir / "prefs.sqlite");
    ASSERT_GT(bytes.size(), 8192u);
    // Bytes 4096 to 8191 are overwritten and the first 4096 stay intact, so the file still begins
    // with a valid SQLite header and the damage lies further in.
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xAB');
    dir.Write("prefs.sqlite", bytes);
}

class SqliteStoreBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(SqliteStoreBadFile, IsMovedAsideAndFreshStoreStarts) {
    TempDir dir;
    GetParam().make(dir);
    const std::string path = dir / "prefs.sqlite";

    LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved them to " + path + ".corrupt-"));
    const auto copies = CorruptCopies(dir);
    // Checked after the open has succeeded: the bad file must be kept exactly once, neither
    // deleted nor copied twice.
    ASSERT_EQ(copies.size(), 1u);

    // The damaged fixture did hold "key1", so this shows that nothing was carried over from the
    // old file.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("coins", 30);
    // Closing first makes the next open read the new file from disk, which proves that the
    // replacement is itself a valid store.
    store.reset();

    log.Clear();
    store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("coins"), 30);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "a fresh store must reopen cleanly";
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SqliteStoreBadFile,
    testing::Values(BadFile{"Garbage", [](const TempDir& d) { d.Write("prefs.sqlite", "not a database\n"); }},
                    BadFile{"ForeignSchema", WriteForeignDatabase}, BadFile{"DamagedPage", WriteDamagedStore},
                    BadFile{"DirectoryInTheWay",
                            [](const TempDir& d) { fs::create_directory(d / "prefs.sqlite"); }}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(SqliteStore, MovedAsideFileKeepsItsBytesAndJournals) {
    TempDir dir;
    const std::string garbage(5000, '\x7f');
    dir.Write("prefs.sqlite", garbage);
    dir.Write("prefs.sqlite-wal", "wal bytes");
    dir.Write("prefs.sqlite-shm", "shm bytes");

    auto store = SqliteStore::Open(dir / "prefs.sqlite");
    const auto copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    // The journals take the new base name with their own suffix. SQLite finds a journal by that
    // naming, so a moved database stays paired with its own, and the new file cannot pick up a
    // stale one.
    EXPECT_EQ(ReadFile(copies[0]), garbage);
    EXPECT_EQ(ReadFile(copies[0] + "-wal"), "wal bytes");
    EXPECT_EQ(ReadFile(copies[0] + "-shm"), "shm bytes");
}

TEST(SqliteStore, UnwritableDirectoryFallsBackToMemory) {
    TempDir dir;
    // A regular file as the parent stops writes even for root, unlike permission bits.
    dir.Write("somefile", "x");
    LogCapture log;
    auto store = SqliteStore::Open(dir / "somefile/prefs.sqlite");
    // Open still returns a usable store when no file can be made, so callers need no null check;
    // the concrete type tells the two outcomes apart.
    ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
    store->SetInt("coins", 5);
    EXPECT_EQ(store->GetInt("coins"), 5);
}

TEST(SqliteStore, WriteIsVisibleToAFreshConnectionWhileStillOpen) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    auto store = SqliteStore::Open(path);
    store->SetInt("coins", 42);
    store->SetFloat("volume", 0.25f);

    sqlite3* raw = nullptr;
    // A separate connection sees only committed data, so the rows found here cannot come from the
    // store's memory.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // Pins the table layout: type is 0 for an int and 1 for a float, and typeof shows how SQLite
    // really stored the value. The ORDER BY gives the rows a fixed order to compare.
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT key, type, typeof(value), value FROM prefs ORDER BY key", -1,
                                 &q, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(q) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < 4; ++c)
            row += std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, c))) + "|";
        rows.push_back(row);
    }
    sqlite3_finalize(q);
    sqlite3_close(raw);
    // 0.25 is exact in binary, so its text form has no rounding digits.
    EXPECT_EQ(rows, (std::vector<std::string>{"coins|0|integer|42|", "volume|1|real|0.25|"}));
}

TEST(SqliteStore, SettingsSurviveAProcessThatNeverClosesTheFile) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    // No store is open yet when the process forks, because an SQLite connection must not be
    // carried into a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsole(false);
        auto store = SqliteStore::Open(path);
        store->SetInt("coins", 77);
        store->SetString("tool", "Eraser");
        // Leaving this way also keeps the child from running the rest of the test and the test
        // runner's own shutdown.
        _exit(0);  // no destructors: as if the game were killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // SQLite normally deletes the WAL when the last connection closes, so finding it shows that
    // the child really left without closing. The open below then has to recover the values from
    // it.
    EXPECT_TRUE(fs::exists(path + "-wal")) << "expected the writes to sit in the WAL journal";

    auto store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("coins"), 77);
    EXPECT_EQ(store->GetString("tool"), "Eraser");
}

TEST(SqliteStore, FailedWriteIsLoggedAndKeptForTheSession) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    auto store = SqliteStore::Open(path);
    store->SetInt("coins", 1);

    // Another connection holding the write lock makes our write time out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait until the first write and block
    // nothing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store->SetInt("coins", 2);
    // Released before the store is closed and reopened, so the lock affects only the one write.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save setting 'coins'"));
    // Memory now says 2 while the file says 1. The session goes on with the new value, and the
    // reopen below shows the old one.
    EXPECT_EQ(store->GetInt("coins"), 2);
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("coins"), 1) << "the failed write must not reach the file";
}

// Writes of one batch reach the file together when it ends, and are then as safe as single writes.
TEST(SqliteStore, BatchIsSavedWholeWhenItEnds) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    // Counts committed rows through a fresh connection. It returns -1 when the file or table
    // cannot be read, so a failure is not taken for an empty table.
    auto countRows = [&] {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        int rows = -1;
        if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM prefs", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            rows = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        sqlite3_close(raw);
        return rows;
    };
    // Run in a child so it can exit without destructors right after the batch ends. Expectations
    // failing there would not reach the parent, so the exit code carries the result.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsole(false);
        auto store = SqliteStore::Open(path);
        {
            StoreBatch batch(*store);
            store->SetFloat("volume", 0.5f);
            {
                // The end of this inner scope must not commit. The check after it, with the outer
                // batch still open, would then count 2 rows (volume and coins) instead of 0.
                StoreBatch inner(*store);  // joins the outer one
                store->SetInt("coins", 3);
            }
            store->SetString("tool", "Ruler");
            // Reads inside a batch must already see its writes, although another connection sees
            // none of them.
            if (store->GetInt("coins") != 3 || countRows() != 0) _exit(1);  // read at once, saved later
        }
        // The outer batch has ended but the store is still open, so the 3 rows (volume, coins,
        // tool) were committed by the batch and not by closing the store.
        _exit(countRows() == 3 ? 0 : 2);  // no destructors: as if the game were killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the batch reached the file early, 2: not at its end";

    auto store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_EQ(store->GetString("tool"), "Ruler");
}

// Setting what the file already holds writes nothing (it cannot fail while another connection holds
// the lock), but after a failed write the same value is written again rather than taken as saved.
TEST(SqliteStore, UnchangedValueIsNotWrittenUnlessAWriteFailed) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    auto store = SqliteStore::Open(path);
    store->SetInt("coins", 1);
    store->SetString("tool", "Eraser");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // While this lock is held any real write fails and logs an error, so a silent log means that
    // no write was tried.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        store->SetInt("coins", 1);
        store->SetString("tool", "Eraser");
        EXPECT_EQ(log.lines().size(), 0u) << "an unchanged value went to the file";
        // A changed value does go to the file, which proves that the lock works and the silence
        // above meant something.
        store->SetInt("coins", 2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save setting 'coins'"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The store already reads back 2 from memory. Comparing with that alone would skip this write
    // and leave 1 in the file, so a failed write has to be remembered.
    store->SetInt("coins", 2);  // the file still holds 1
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("coins"), 2);
}

// A new file is built aside and renamed into place: what a crashed build left is replaced, and
// the file is in WAL mode from the start.
TEST(SqliteStore, NewFileReplacesWhatACrashedBuildLeft) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    // Neither leftover is a usable database or journal, so the build has to discard both instead
    // of continuing from them.
    dir.Write("prefs.sqlite.new", "half a database");
    dir.Write("prefs.sqlite.new-journal", "stale");
    LogCapture log;
    auto store = SqliteStore::Open(path);
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->SetInt("coins", 9);
    EXPECT_EQ(log.lines().size(), 0u);
    // Covers the build's journals as well as the file itself, since their names contain ".new"
    // too.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos) << e.path();

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
    sqlite3_finalize(q);
    sqlite3_close(raw);
    store.reset();
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("coins"), 9);
}

}  // namespace

// A read-only data directory: what was saved is read and played with, and nothing is written, not
// even a journal. Once after a clean quit (the file alone) and once after a kill, with the last
// writes still in the WAL journal beside it.
TEST(SqliteStore, ReadOnlyOpenReadsWhatWasSavedAndWritesNothing) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "closed");
        TempDir dir;
        const std::string path = dir / "prefs.sqlite";
        if (killed) {
            // The child creates the database itself and exits without closing it, which leaves the
            // WAL behind.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto store = SqliteStore::Open(path);
                store->SetInt("Money", 1234);
                _exit(0);  // no destructors: the write stays in the journal
            }
            ASSERT_EQ(waitpid(child, nullptr, 0), child);
            ASSERT_TRUE(fs::exists(path + "-wal"));
        } else {
            auto store = SqliteStore::Open(path);
            store->SetInt("Money", 1234);
            store->SetString("tool", "Eraser");
        }
        // The rights are changed before the snapshot, and only once the writer is gone. The reader
        // then runs unprivileged, because root would ignore the permission bits.
        MakeReadOnlyForOthers(dir.path());
        const auto before = Snapshot(dir.path());
        // Each failed step returns its own number, so the code compared below tells which one went
        // wrong; 0 means that all of them passed.
        const int code = RunUnprivileged([&] {
            Log::SetConsole(false);
            LogCapture log;
            auto store = SqliteStore::OpenReadOnly(path);
            if (store->GetInt("Money") != 1234) return 1;
            if (!store->readOnly()) return 2;
            // Kept in memory only: the store must accept the change without logging an error, and
            // the snapshot comparison shows that it never reached the directory.
            store->SetInt("Money", 1300);  // plays on for this run
            if (store->GetInt("Money") != 1300) return 3;
            if (!log.lines().empty()) return 4;
            return 0;
        });
        EXPECT_EQ(code, 0);
        // Compares names as well as contents, so a new "-wal" or "-shm" file would fail this even
        // with the database unchanged.
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// Many starts at once on a new data directory: every one gets the file, none falls back to
// memory ("table prefs already exists", "database is locked"), and every one's setting is there.
TEST(SqliteStore, ConcurrentStartsOnANewFileAllSaveToIt) {
    constexpr int kStarts = 12;
    // The outcome depends on timing, so the race is run three times, each on a new directory.
    for (int round = 0; round < 3; ++round) {
        TempDir dir;
        const std::string path = dir / "prefs.sqlite";
        // A starting gate: the children block reading the pipe until every write end is closed,
        // then open the store at nearly the same moment.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kStarts; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Each child must drop its inherited write end. While any copy stays open, read
                // cannot report the end of the pipe and the children would wait forever.
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) != 0) _exit(9);  // all start when the pipe closes
                LogCapture log;
                auto store = SqliteStore::Open(path);
                // Exit codes: 1 for a fallback to memory, 2 for a read-only store, 3 for anything
                // logged, 9 for a gate that did not open properly.
                if (!dynamic_cast<SqliteStore*>(store.get())) _exit(1);
                // Each child writes its own key, so one start overwriting or replacing another's
                // file shows up as a missing key.
                store->SetInt("start." + std::to_string(i), i);
                if (store->readOnly()) _exit(2);
                _exit(log.lines().empty() ? 0 : 3);
            }
            children.push_back(child);
        }
        close(go[0]);
        // Opens the gate. It has to come after the last fork, or the early children would start
        // alone, and before waitpid, which would otherwise block on children still waiting.
        close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // The raw status is printed; on Linux the exit code sits in its second byte, so exit
            // code 3 shows as 768.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": " << status;
        }
        auto store = SqliteStore::Open(path);
        // The default is -1 because child 0 stores 0, which a plain GetInt would also return for a
        // missing key.
        for (int i = 0; i < kStarts; ++i) EXPECT_EQ(store->GetInt("start." + std::to_string(i), -1), i);
    }
}

// Rows edited by hand or written by another version: a value that is not what its type column
// says reads as the default (never as something it is not), and one warning names them.
TEST(SqliteStore, RowsOfTheWrongTypeReadAsDefaults) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    // Creates the table with one good row. The temporary store closes at the end of the statement,
    // before the raw connection edits the file.
    SqliteStore::Open(path)->SetInt("kept", 5);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // Under type 0, 2.5 is not an integer and 4294967296 is 2^32, which cut to 32 bits would read
    // as 0. Under type 1, 1e300 is finite but beyond float's limit of about 3.4e38. SQLite reads
    // 1e999 as infinity, which a float can hold, so that row is valid.
    ASSERT_EQ(sqlite3_exec(raw,
                           "INSERT INTO prefs VALUES('int.real', 0, 2.5);"
                           "INSERT INTO prefs VALUES('int.big', 0, 4294967296);"
                           "INSERT INTO prefs VALUES('int.text', 0, '12');"
                           "INSERT INTO prefs VALUES('float.huge', 1, 1e300);"
                           "INSERT INTO prefs VALUES('float.text', 1, 'x');"
                           "INSERT INTO prefs VALUES('string.blob', 2, x'00ff');"
                           "INSERT INTO prefs VALUES('string.null', 2, NULL);"
                           "INSERT INTO prefs VALUES('type.unknown', 7, 1);"
                           "INSERT INTO prefs VALUES('float.inf', 1, 1e999);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    LogCapture log;
    auto store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("kept"), 5);
    for (const char* key : {"int.real", "int.big", "int.text", "float.huge", "float.text", "string.blob",
                            "string.null", "type.unknown"}) {
        // An unreadable row counts as absent, so all three getters return the caller's default
        // whatever its type column says.
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, -1), -1) << key;
        EXPECT_EQ(store->GetFloat(key, -1), -1) << key;
        EXPECT_EQ(store->GetString(key, "def"), "def") << key;
    }
    EXPECT_EQ(store->GetFloat("float.inf"), std::numeric_limits<float>::infinity());
    // One warning covers all the rows: nine were inserted, float.inf is good, and 8 remain. Only
    // the first three are named, in the order they were inserted.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(
                  "8 saved settings have unreadable values ('int.real', 'int.big', 'int.text', ...)"),
              std::string::npos)
        << log.lines()[0].text;
}
