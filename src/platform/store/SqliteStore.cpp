#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SavedRows.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSchemaVersion = 1;

// One write transaction that may run any number of times, from any number of processes starting
// at once on a new file: the first creates the table, the others find it there.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "PRAGMA user_version=1;"
    "COMMIT;";
// Other starts may hold the file for a few syncs while they open it; a phone's slow storage makes
// that seconds. Once playing, a write waits less: the frame it is made in waits with it.
constexpr int kBusyWaitMs = 10000;
constexpr int kPlayBusyWaitMs = 2000;
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

enum class Outcome {
    Ok,        // a writable settings database
    ReadOnly,  // readable and valid, but nothing can be saved
    Corrupt,   // the file is there but is not a usable settings database
    Unavailable,
};

struct Attempt {
    Outcome outcome = Outcome::Unavailable;
    std::string reason;
    DbPtr db;
    StmtPtr upsert, deleteAll;
    StoreValues values;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

Attempt Fail(Outcome outcome, std::string reason) {
    Attempt a;
    a.outcome = outcome;
    a.reason = std::move(reason);
    return a;
}

Attempt FailFromCode(sqlite3* db, int rc, const char* during) {
    return Fail(IsDamage(rc) ? Outcome::Corrupt : Outcome::Unavailable,
                std::string(during) + ": " + ErrorText(db, rc));
}

StmtPtr Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return StmtPtr(raw);
}

// Runs a single-row query and hands back its first column as text ("" when no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    int rc;
    StmtPtr stmt = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    out.clear();
    if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(stmt.get(), 0))
            out = reinterpret_cast<const char*>(t);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// True when the file holds exactly our table with our columns at our version.
int CheckSchema(sqlite3* db, bool& fresh, std::string& problem) {
    std::string text;
    int rc = QueryText(db, "SELECT count(*) FROM sqlite_master", text);
    if (rc != SQLITE_OK) return rc;
    fresh = text == "0";
    if (fresh) return SQLITE_OK;

    rc = QueryText(db, "PRAGMA user_version", text);
    if (rc != SQLITE_OK) return rc;
    if (text != std::to_string(kSchemaVersion)) {
        problem = "unexpected schema version " + text;
        return SQLITE_OK;
    }
    StmtPtr info = Prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", rc);
    if (rc != SQLITE_OK) return rc;
    std::string columns;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (!columns.empty()) columns += ',';
        if (const unsigned char* t = sqlite3_column_text(info.get(), 0))
            columns += reinterpret_cast<const char*>(t);
    }
    if (rc != SQLITE_DONE) return rc;
    if (columns != "key,type,value") problem = "unexpected table layout '" + columns + "'";
    return SQLITE_OK;
}

// Looks at what is on disk before SQLite opens it: SQLite would treat a stray -wal next to a
// garbage file as its own and delete it on close, so a file that is plainly not a database must go
// aside untouched. Returns why the file is unusable, or "" when SQLite may open it.
std::string ProblemBeforeOpen(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) return {};
    if (!fs::is_regular_file(st)) return "not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("cannot be read: ") + std::strerror(errno);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return {};                       // an empty file is a new database to SQLite
    static constexpr char kMagic[16] = "SQLite format 3";  // with its terminating NUL: 16 bytes
    if (in.gcount() != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0)
        return "not a database file";
    return {};
}

// Integrity reports can run to many lines; one log line is enough to say what was wrong.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    if (text.size() > 160) text = text.substr(0, 160) + "...";
    return text;
}

bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Removes what a start that crashed while building a new file left: the old fixed temporary name,
// and per-process ones whose process is gone (a live one may still be building its own).
void RemoveStaleBuilds(const std::string& path) {
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + ".new";
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::string rest = name.substr(prefix.size());
        if (rest.starts_with("-")) {
            const long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
            if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        }
        fs::remove(e.path(), ec);
    }
}

// A new settings file is built under a temporary name of this process without a sync at each of
// its steps, made durable once and then linked into place, so a crash leaves either no settings
// file or a whole empty one, and a first start waits for two syncs rather than seven. Nothing is
// lost by building it unsynced: it holds no setting yet. Linking, unlike renaming, never replaces
// a file another start put there first (and may already have saved to). False (with the
// temporary files gone) when it could not be made; the caller then opens what is at the path,
// creating it in place if need be.
bool CreateFresh(const std::string& path) {
    const std::string temp = path + ".new-" + std::to_string(::getpid());
    std::error_code ec;
    auto removeTemp = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(temp + suffix, ec);
    };
    RemoveStaleBuilds(path);
    removeTemp();
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db.get(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db.get(), kCreateSchema, nullptr, nullptr, nullptr);
    // Closing the only connection folds the journal into the file and removes it.
    const int closed = sqlite3_close_v2(db.release());
    const bool journalLeft = fs::exists(temp + "-wal", ec);
    if (rc != SQLITE_OK || closed != SQLITE_OK || journalLeft || !SyncPath(temp, O_RDONLY)) {
        removeTemp();
        return false;
    }
    const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
    removeTemp();
    if (!linked) return false;  // another start was first, or links are not supported here
    const std::string dir = fs::path(path).parent_path().string();
    SyncPath(dir.empty() ? "." : dir, O_RDONLY | O_DIRECTORY);  // the new name itself survives a crash
    return true;
}

// Integrity, schema and values of an open database, for both ways of opening it. `a.outcome` is
// left for the caller to set on success.
bool ReadDatabase(sqlite3* db, bool createSchema, Attempt& a) {
    std::string text;
    int rc = QueryText(db, "PRAGMA integrity_check", text);
    if (rc != SQLITE_OK) return a = FailFromCode(db, rc, "integrity check"), false;
    if (text != "ok") return a = Fail(Outcome::Corrupt, "integrity check: " + OneLine(text)), false;

    bool fresh = false;
    std::string problem;
    rc = CheckSchema(db, fresh, problem);
    if (rc != SQLITE_OK) return a = FailFromCode(db, rc, "schema check"), false;
    if (!problem.empty()) return a = Fail(Outcome::Corrupt, problem), false;
    if (fresh && !createSchema) return true;  // nothing saved yet
    if (fresh) {
        rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Attempt failed = FailFromCode(db, rc, "create");
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return a = std::move(failed), false;
        }
    }
    // Also after creating: another start may have saved something in the meantime.
    if ((rc = LoadSavedRows(db, a.values)) != SQLITE_OK) return a = FailFromCode(db, rc, "load"), false;
    return true;
}

Attempt TryOpen(const std::string& path) {
    if (std::string problem = ProblemBeforeOpen(path); !problem.empty())
        return Fail(Outcome::Corrupt, problem);
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (!existed || fs::file_size(path, ec) == 0) CreateFresh(path);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        // Something is at the path but SQLite cannot open it: unreadable, so it goes aside.
        Attempt a = FailFromCode(db.get(), rc, "open");
        if (existed) a.outcome = Outcome::Corrupt;
        return a;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyWaitMs);
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;

    std::string text;
    if (!readOnly) {
        rc = QueryText(db.get(), "PRAGMA journal_mode=WAL", text);
        if (rc != SQLITE_OK) return FailFromCode(db.get(), rc, "journal mode");
        if (text != "wal") Log::Warning("Saved settings: WAL journal unavailable, using '" + text + "'");
        rc = sqlite3_exec(db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FailFromCode(db.get(), rc, "synchronous");
    }

    Attempt a;
    if (!ReadDatabase(db.get(), !readOnly, a)) return a;
    if (readOnly) {
        a.outcome = Outcome::ReadOnly;
        a.reason = "the file is read-only";
        return a;
    }
    a.upsert = Prepare(db.get(), kUpsert, rc);
    if (rc != SQLITE_OK) return FailFromCode(db.get(), rc, "prepare");
    a.deleteAll = Prepare(db.get(), "DELETE FROM prefs", rc);
    if (rc != SQLITE_OK) return FailFromCode(db.get(), rc, "prepare");
    a.db = std::move(db);
    a.outcome = Outcome::Ok;
    return a;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tmv{};
    gmtime_r(&now, &tmv);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tmv);
    return buf;
}

// Renames the file and its journal files out of the way, never deleting anything: a player's
// settings may still be recoverable by hand. Returns the new name, or "" when it could not be moved.
std::string MoveAside(const std::string& path) {
    std::error_code ec;
    std::string target = path + ".corrupt-" + UtcStamp();
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}

std::unique_ptr<KeyValueStore> MemoryFallback(const std::string& path, const std::string& reason,
                                              StoreValues values = {}) {
    Log::Error("Cannot save settings to " + path + " (" + reason +
               "); settings are kept in memory and will not be saved");
    return std::make_unique<MemoryStore>(std::move(values), true);
}

// SQLite's URI form of a path, for the open parameters a plain name cannot carry.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    const std::string absolute = fs::absolute(path).string();
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : absolute) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// Reads a settings file through a connection that can write nothing. After a clean quit the file
// holds everything (closing folds the journal in), so it is read as immutable, which creates no
// -wal or -shm file beside it. A journal left by a crash holds the latest settings: then the file
// is read through it, which needs its -shm index, and as immutable only when that cannot be had.
Attempt TryRead(const std::string& path) {
    if (std::string problem = ProblemBeforeOpen(path); !problem.empty())
        return Fail(Outcome::Corrupt, problem);
    std::error_code ec;
    std::vector<const char*> queries = {"immutable=1"};
    if (fs::exists(path + "-wal", ec)) queries.insert(queries.begin(), "mode=ro");
    Attempt a;
    for (const char* query : queries) {
        sqlite3* raw = nullptr;
        const std::string uri = FileUri(path, query);
        int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) {
            a = FailFromCode(db.get(), rc, "open");
            continue;
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), kBusyWaitMs);
        a = Attempt{};
        if (ReadDatabase(db.get(), false, a)) {
            a.outcome = Outcome::ReadOnly;
            return a;
        }
        if (a.outcome == Outcome::Corrupt) return a;
    }
    return a;
}

}  // namespace

std::unique_ptr<KeyValueStore> SqliteStore::Open(const std::string& path) {
    Attempt a = TryOpen(path);
    if (a.outcome == Outcome::Corrupt) {
        a.db.reset();  // close before moving the file
        const std::string movedTo = MoveAside(path);
        if (movedTo.empty())
            return MemoryFallback(path, "unreadable (" + a.reason + ") and could not be moved aside");
        Log::Error("Saved settings at " + path + " were unreadable (" + a.reason + "); moved them to " +
                   movedTo + " and starting with defaults");
        a = TryOpen(path);
        if (a.outcome == Outcome::Corrupt) a.outcome = Outcome::Unavailable;
    }
    switch (a.outcome) {
        case Outcome::Ok:
            sqlite3_busy_timeout(a.db.get(), kPlayBusyWaitMs);
            return std::unique_ptr<KeyValueStore>(new SqliteStore(
                path, a.db.release(), a.upsert.release(), a.deleteAll.release(), std::move(a.values)));
        case Outcome::ReadOnly:
            return MemoryFallback(path, a.reason, std::move(a.values));
        default:
            return MemoryFallback(path, a.reason);
    }
}

std::unique_ptr<KeyValueStore> SqliteStore::OpenReadOnly(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::make_unique<MemoryStore>(StoreValues{}, true);
    Attempt a = TryRead(path);
    if (a.outcome != Outcome::ReadOnly) {
        Log::Error("Saved settings at " + path + " cannot be read (" + a.reason +
                   "); playing with defaults and leaving the file as it is");
        return std::make_unique<MemoryStore>(StoreValues{}, true);
    }
    return std::make_unique<MemoryStore>(std::move(a.values), true);
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* deleteAll,
                         StoreValues values)
    : path_(std::move(path)), db_(db), upsert_(upsert), deleteAll_(deleteAll), cache_(std::move(values)) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(deleteAll_);
    sqlite3_close_v2(db_);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view def) const {
    const StoreValue* v = cache_.Find(key);
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(def);
}

template <class T>
bool SqliteStore::AlreadySaved(std::string_view key, const T& value) const {
    if (!cacheMatchesFile_) return false;
    const StoreValue* v = cache_.Find(key);
    const T* held = v ? std::get_if<T>(v) : nullptr;
    return held && *held == value;
}

template <class BindValue>
void SqliteStore::Write(std::string_view key, int type, BindValue bindValue) {
    // A default-constructed string_view has no data pointer, which SQLite would bind as NULL.
    const char* keyData = key.data() ? key.data() : "";
    sqlite3_bind_text(upsert_, 1, keyData, static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, type);
    bindValue(upsert_);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        cacheMatchesFile_ = false;
        // Once per run of failures: a full disk would otherwise log every coin.
        if (!lastWriteFailed_)
            Log::Error("Could not save setting '" + std::string(key) + "': " + ErrorText(db_, rc) +
                       "; kept for this session only");
        lastWriteFailed_ = true;
    } else if (!batchOpen_) {
        lastWriteFailed_ = false;
    }
}

void SqliteStore::SetInt(std::string_view key, int value) {
    if (AlreadySaved(key, value)) return;
    Write(key, kSavedInt, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
    cache_.Set(key, value);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    // SQLite would store a NaN as NULL and it would come back as the default next launch.
    if (std::isnan(value)) {
        Log::Warning("Ignoring NaN for setting '" + std::string(key) + "'");
        return;
    }
    if (AlreadySaved(key, value)) return;
    Write(key, kSavedFloat, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
    cache_.Set(key, value);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    if (cacheMatchesFile_) {
        const StoreValue* v = cache_.Find(key);
        const std::string* held = v ? std::get_if<std::string>(v) : nullptr;
        if (held && *held == value) return;
    }
    Write(key, kSavedString, [value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.data() ? value.data() : "", static_cast<int>(value.size()),
                          SQLITE_STATIC);
    });
    cache_.Set(key, value);
}

void SqliteStore::DeleteAll() {
    const int rc = sqlite3_step(deleteAll_);
    sqlite3_reset(deleteAll_);
    if (rc != SQLITE_DONE) {
        cacheMatchesFile_ = false;
        Log::Error("Could not delete saved settings: " + ErrorText(db_, rc));
    }
    cache_.Clear();
}

void SqliteStore::BeginBatch() {
    if (batchDepth_++ > 0) return;
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    batchOpen_ = rc == SQLITE_OK;
    // Without the transaction each write still saves on its own.
    if (!batchOpen_) Log::Warning("Saved settings: could not group writes: " + ErrorText(db_, rc));
}

void SqliteStore::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchOpen_) return;
    batchOpen_ = false;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        lastWriteFailed_ = false;
        return;
    }
    cacheMatchesFile_ = false;
    lastWriteFailed_ = true;
    Log::Error("Could not save settings: " + ErrorText(db_, rc) + "; kept for this session only");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}
