#pragma once
// Saved settings in an SQLite file (prefs.sqlite in the data directory). Every Set is its own
// transaction, committed with a full sync before it returns, in WAL mode: a crash or power cut
// never loses or half-writes a setting that was already set. Inside a StoreBatch the writes share
// one such transaction, committed when the batch ends. A Set of the value the file already holds
// writes nothing. Reads come from a cache loaded at open, since the game reads settings far more
// often than it writes them.
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreValues.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the settings file. A file that is not a settings database (garbage, damaged,
    // unreadable, another schema) is moved aside as "<path>.corrupt-YYYYMMDD-HHMMSS" (UTC), with its
    // -wal/-shm files, and a fresh one is started; an error line says so. When no database can be
    // written at all, logs an error and returns a MemoryStore (holding the file's values when it
    // could still be read, and then readOnly()), so the game keeps playing without saving.
    // Several processes may open one path at once, the file new or not: each waits for the
    // others' writes rather than failing, and all see the same settings.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);

    // For a data directory that cannot be written (read-only, full): reads what the file holds
    // without writing anything next to it, not even a journal, and returns a readOnly() MemoryStore
    // of it. No file gives an empty one; an unreadable file is left alone, with an error line.
    static std::unique_ptr<KeyValueStore> OpenReadOnly(const std::string& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const override { return cache_.Get(key, def); }
    float GetFloat(std::string_view key, float def = 0) const override { return cache_.Get(key, def); }
    std::string GetString(std::string_view key, std::string_view def = "") const override;
    // A failed write (disk full, file locked) logs an error; the value is still kept for this session.
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override { return cache_.Contains(key); }
    void DeleteAll() override;
    void BeginBatch() override;
    void EndBatch() override;
    bool readOnly() const override { return lastWriteFailed_; }

    const std::string& path() const { return path_; }

private:
    SqliteStore(std::string path, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* deleteAll,
                StoreValues values);
    template <class BindValue>
    void Write(std::string_view key, int type, BindValue bindValue);
    template <class T>
    bool AlreadySaved(std::string_view key, const T& value) const;

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* upsert_;
    sqlite3_stmt* deleteAll_;
    StoreValues cache_;
    int batchDepth_ = 0;
    bool batchOpen_ = false;  // the outermost batch's transaction began
    // Once a write has failed the cache may hold what the file does not; then every Set writes.
    bool cacheMatchesFile_ = true;
    bool lastWriteFailed_ = false;
};
